#pragma once
// The user's number and date conventions, read once from the system at start and kept in one
// object. Every conversion between numbers and texts takes its separators from here, so a test
// can switch the whole program to another convention with DefineConvencoes.
//
// A machine where no locale is configured runs under "C"/POSIX, whose conventions are nobody's
// choice: there the program, Portuguese throughout, shows Brazilian numbers and dates. Any
// configured locale keeps its own conventions. Files never depend on this (they use the file
// convention of Numeros.h).
//
// Invariant: the decimal and thousands separators always differ (see corrigeSeparadoresIguais).

#include <QChar>

class QLocale;

namespace tavro {

struct ConvencoesLocais {
    QChar separadorDecimal = QLatin1Char(',');
    QChar separadorMilhar = QLatin1Char('.');
    int casasDecimaisMoeda = 2;
    QChar separadorData = QLatin1Char('/');
    QChar separadorHora = QLatin1Char(':');

    // Brazilian conventions: "," decimal, "." thousands, two currency decimals.
    static ConvencoesLocais Brasileiras() { return {}; }
    // "." decimal and "," thousands.
    static ConvencoesLocais Inglesas();
    // What the user's system says (Brazilian under "C"/POSIX), already corrected.
    static ConvencoesLocais DoSistema();
    // The separators and date and time separators of `locale`, with the given currency
    // decimals, already corrected.
    static ConvencoesLocais De(const QLocale& locale, int casasDecimaisMoeda);

    // A locale whose two separators are equal cannot tell them apart: when both are ","
    // the thousands separator becomes "."; otherwise the decimal separator becomes ",".
    void corrigeSeparadoresIguais();
};

const ConvencoesLocais& Convencoes();
void DefineConvencoes(const ConvencoesLocais& convencoes);

// The locale the program shows: the system's, or Brazilian Portuguese when the system has none
// configured ("C"/POSIX).
QLocale LocaleDeExibicao(const QLocale& sistema);
// Makes LocaleDeExibicao of the system the default locale of the process (what the widgets,
// dates and the sorting of names use); the programs call it first thing.
void AjustaLocaleDoPrograma();

}  // namespace tavro

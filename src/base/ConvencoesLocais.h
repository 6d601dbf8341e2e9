#pragma once
// The user's number and date conventions, read once from the system at start and kept in one
// object. Every conversion between numbers and texts takes its separators from here, so a test
// can switch the whole program to another convention with DefineConvencoes.
//
// Invariant: the decimal and thousands separators always differ (see corrigeSeparadoresIguais).

#include <QChar>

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
    // What the user's system says, already corrected.
    static ConvencoesLocais DoSistema();

    // A locale whose two separators are equal cannot tell them apart: when both are ","
    // the thousands separator becomes "."; otherwise the decimal separator becomes ",".
    void corrigeSeparadoresIguais();
};

const ConvencoesLocais& Convencoes();
void DefineConvencoes(const ConvencoesLocais& convencoes);

}  // namespace tavro

/*
 * Builds the process-wide ConvencoesLocais from Qt's system locale and the C library's monetary
 * data, and keeps it in a function-local static. Convencoes reads that object and DefineConvencoes
 * replaces it; whichever is called first initializes it from the system.
 */
#include "base/ConvencoesLocais.h"

#include <QLocale>

#include <langinfo.h>
#include <locale.h>
#include <climits>
#include <clocale>

namespace tavro {

namespace {

// Returns the first character that is not a letter, quote or space: "dd/MM/yyyy" gives '/' and
// "HH:mm" gives ':'; a format made only of letters, quotes and spaces gives `padrao`.
QChar PrimeiroSeparador(const QString& formato, QChar padrao) {
    for (QChar c : formato) {
        if (!c.isLetter() && c != QLatin1Char('\'') && !c.isSpace()) {
            return c;
        }
    }
    return padrao;
}

// Currency decimals from the C library's monetary category of the user's locale, without
// touching the process-wide locale.
int CasasDecimaisMoedaDoSistema() {
    int casas = 2;
    // The locale name "" takes LC_MONETARY from the environment; if newlocale fails, the value
    // stays at 2.
    if (locale_t loc = newlocale(LC_MONETARY_MASK, "", static_cast<locale_t>(nullptr))) {
        const char* v = nl_langinfo_l(FRAC_DIGITS, loc);
        // CHAR_MAX means the locale gives no value; values outside 0 ... 4 are ignored too.
        if (v != nullptr && *v != CHAR_MAX && *v >= 0 && *v <= 4) {
            casas = *v;
        }
        freelocale(loc);
    }
    return casas;
}

ConvencoesLocais& Atuais() {
    static ConvencoesLocais convencoes = ConvencoesLocais::DoSistema();
    return convencoes;
}

}  // namespace

ConvencoesLocais ConvencoesLocais::Inglesas() {
    ConvencoesLocais c;
    c.separadorDecimal = QLatin1Char('.');
    c.separadorMilhar = QLatin1Char(',');
    return c;
}

ConvencoesLocais ConvencoesLocais::DoSistema() {
    const QLocale sistema = QLocale::system();
    // Under "C" there are no real currency digits to read, so the Brazilian 2 is used.
    const bool semLocale = sistema.language() == QLocale::C;
    return De(LocaleDeExibicao(sistema), semLocale ? 2 : CasasDecimaisMoedaDoSistema());
}

ConvencoesLocais ConvencoesLocais::De(const QLocale& locale, int casasDecimaisMoeda) {
    ConvencoesLocais c;
    const QString dec = locale.decimalPoint();
    const QString mil = locale.groupSeparator();
    // QLocale gives strings; only their first character is kept.
    if (!dec.isEmpty()) {
        c.separadorDecimal = dec.at(0);
    }
    if (!mil.isEmpty()) {
        c.separadorMilhar = mil.at(0);
    }
    c.casasDecimaisMoeda = casasDecimaisMoeda;
    c.separadorData = PrimeiroSeparador(locale.dateFormat(QLocale::ShortFormat), QLatin1Char('/'));
    c.separadorHora = PrimeiroSeparador(locale.timeFormat(QLocale::ShortFormat), QLatin1Char(':'));
    c.corrigeSeparadoresIguais();
    return c;
}

void ConvencoesLocais::corrigeSeparadoresIguais() {
    if (separadorDecimal != separadorMilhar) {
        return;
    }
    // Both "," makes the thousands separator "."; both "." makes the decimal separator ",". Either
    // way the result is "," and ".".
    if (separadorDecimal == QLatin1Char(',')) {
        separadorMilhar = QLatin1Char('.');
    } else {
        separadorDecimal = QLatin1Char(',');
    }
}

const ConvencoesLocais& Convencoes() {
    return Atuais();
}

void DefineConvencoes(const ConvencoesLocais& convencoes) {
    Atuais() = convencoes;
    // Corrected again because the caller may pass equal separators.
    Atuais().corrigeSeparadoresIguais();
}

QLocale LocaleDeExibicao(const QLocale& sistema) {
    if (sistema.language() == QLocale::C) {
        return QLocale(QLocale::Portuguese, QLocale::Brazil);
    }
    return sistema;
}

void AjustaLocaleDoPrograma() {
    QLocale::setDefault(LocaleDeExibicao(QLocale::system()));
}

}  // namespace tavro

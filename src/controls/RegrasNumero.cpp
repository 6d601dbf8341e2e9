/*
 * Decides which keystrokes the numeric edit box lets through, cleans a typed or pasted text down
 * to sign, digits and decimal separators, reads the cleaned text as an optional double, and
 * formats a value for display. All of this uses the locale's decimal separator from Convencoes.
 */
#include "controls/RegrasNumero.h"

#include "base/ConvencoesLocais.h"
#include "base/Excecao.h"
#include "base/Numeros.h"
#include "controls/TextoDecimal.h"

namespace tavro {

namespace {

bool Digito(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool Sinal(QChar c) {
    return c == QLatin1Char('-') || c == QLatin1Char('+');
}

}  // namespace

bool CaractereAceitoNoNumero(QChar caractere, const QString& mascara, qsizetype posicao) {
    if (Digito(caractere)) {
        return true;
    }
    if (caractere == Convencoes().separadorDecimal) {
        // A non-empty pattern with no "." has no decimal places, so the separator is refused
        // there; for example "#########" never takes one.
        return mascara.isEmpty() || mascara.contains(QLatin1Char('.'));
    }
    // A sign is accepted only at position 0, so it can only start the number.
    return Sinal(caractere) && posicao == 0;
}

QString LimpaNumeroDigitado(const QString& texto) {
    if (texto.isEmpty()) {
        return QStringLiteral("0");
    }
    const QChar separador = Convencoes().separadorDecimal;
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        // Only a sign in the very first place is kept, so "1-2" becomes "12". Every separator is
        // kept, so "1,2,3" survives cleaning and fails later, when it is read.
        if ((i == 0 && Sinal(c)) || Digito(c) || c == separador) {
            r.append(c);
        }
    }
    return r;
}

std::optional<double> ValorDoNumeroDigitado(const QString& texto) {
    const QString limpo = LimpaNumeroDigitado(texto);
    // Everything dropped ("R$"): no number was given at all.
    if (limpo.isEmpty()) {
        return std::nullopt;
    }
    try {
        // When ValorDeTexto throws EConversao, as on a lone "-" or on "1,2,3", the caller gets an
        // empty optional instead of an error.
        return ValorDeTexto(limpo);
    } catch (const EConversao&) {
        return std::nullopt;
    }
}

QString TextoExibidoDoNumero(double valor, const QString& mascara) {
    if (mascara.isEmpty()) {
        return TextoDecimalCurto(valor);
    }
    return FormataNumero(valor, mascara);
}

}  // namespace tavro

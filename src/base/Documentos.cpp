/*
 * Helpers for Brazilian documents: extracting digits, validating CPF and CNPJ check digits, and
 * formatting a CNPJ. ValidaDocumento removes spaces, checks the length and that only digits
 * remain, then calls DigitoVerificador twice: once on the number without its last digit and once
 * on the whole number.
 */
#include "base/Documentos.h"

namespace tavro {

QString SoDigitos(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            r.append(c);
        }
    }
    return r;
}

// Trims the ends, then removes only ASCII spaces inside; tabs inside are kept.
QString RemoveEspacos(const QString& texto) {
    QString r = texto.trimmed();
    r.remove(QLatin1Char(' '));
    return r;
}

bool Vazio(const QString& texto) {
    return texto.trimmed().isEmpty();
}

bool TelefoneCompleto(const QString& texto) {
    // Counts characters other than spaces, so a number needs at least 10 of them.
    return RemoveEspacos(texto).size() > 9;
}

namespace {

int ValorDigito(QChar c) {
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9') {
        return u - '0';
    }
    return 0;
}

// Each weight is one hexadecimal character, so "A" is 10 and "B" is 11.
int ValorPeso(QChar c) {
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9') {
        return u - '0';
    }
    if (u >= 'A' && u <= 'F') {
        return u - 'A' + 10;
    }
    return 0;
}

bool SoAlgarismos(const QString& t) {
    for (QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

bool ValidaDocumento(const QString& texto, qsizetype tamanho, const QString& pesos1,
                     const QString& pesos2) {
    const QString t = RemoveEspacos(texto);
    if (t.size() != tamanho || !SoAlgarismos(t)) {
        return false;
    }
    return DigitoVerificador(t.left(tamanho - 1), pesos1) && DigitoVerificador(t, pesos2);
}

}  // namespace

bool DigitoVerificador(const QString& digitos, const QString& pesos) {
    const qsizetype n = digitos.size();
    if (n == 0) {
        return false;
    }
    long soma = 0;
    // Weight i applies to digit i, and the last character is the check digit; a digit with no
    // weight counts 0.
    for (qsizetype i = 0; i < n - 1; ++i) {
        const int peso = i < pesos.size() ? ValorPeso(pesos.at(i)) : 0;
        soma += static_cast<long>(ValorDigito(digitos.at(i))) * peso;
    }
    // Sum times 10 mod 11, with 10 becoming 0. For CPF 111.444.777-35, the digits 111444777 with
    // weights 10 ... 2 sum to 162, and 1620 mod 11 is 3, the first check digit.
    const int esperado = static_cast<int>(((soma * 10) % 11) % 10);
    return digitos.at(n - 1) == QLatin1Char(static_cast<char>('0' + esperado));
}

bool ValidaCPF(const QString& texto) {
    return ValidaDocumento(texto, 11, QStringLiteral("A98765432"), QStringLiteral("BA98765432"));
}

bool ValidaCNPJ(const QString& texto) {
    return ValidaDocumento(texto, 14, QStringLiteral("543298765432"),
                           QStringLiteral("6543298765432"));
}

QString FormataCNPJ(const QString& texto) {
    const QString mascara = QStringLiteral("99.999.999/9999-99");
    const QString d = SoDigitos(texto);
    QString r;
    qsizetype k = 0;
    for (QChar m : mascara) {
        if (m == QLatin1Char('9')) {
            // Missing digits become spaces and digits past the fourteenth are dropped: "123" gives
            // "12.3  .   /    -  ".
            r.append(k < d.size() ? d.at(k) : QLatin1Char(' '));
            ++k;
        } else {
            r.append(m);
        }
    }
    return r;
}

}  // namespace tavro

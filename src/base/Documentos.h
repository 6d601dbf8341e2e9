#pragma once
// Document numbers (CPF, CNPJ), telephone completeness and small text helpers.
// The check-digit test is the program's modulus-11 rule; numbers made of one repeated digit
// are not rejected ("00000000000" is a valid CPF here).

#include <QString>

namespace tavro {

QString SoDigitos(const QString& texto);
// Trimmed, and every remaining space removed.
QString RemoveEspacos(const QString& texto);
bool Vazio(const QString& texto);
// A telephone typed through the mask "(99)9999-9999" has more than 9 characters.
bool TelefoneCompleto(const QString& texto);

// Weights: one character each, "0"-"9" and "A"-"F" (10-15); anything else weighs 0.
// True when the last character of `digitos` is the check digit of the characters before it.
bool DigitoVerificador(const QString& digitos, const QString& pesos);
bool ValidaCPF(const QString& texto);
bool ValidaCNPJ(const QString& texto);
// The digits laid into "99.999.999/9999-99"; missing digits stay blank.
QString FormataCNPJ(const QString& texto);

}  // namespace tavro

/*
 * Tests Brazilian document checks: CPF and CNPJ check digits, a hex-weighted check digit, and text
 * helpers for digits, spaces, telephone completeness and CNPJ masking. Valid CPF and CNPJ numbers
 * are built here by an independent modulus-11 routine, then altered one digit at a time to confirm
 * rejection.
 */
#include "base/Documentos.h"

#include <gtest/gtest.h>

using namespace tavro;

namespace {

// The modulus-11 check digit, computed here independently of the code under test:
// weights count down to 2 from (length + 1).
int Digito(const std::string& corpo, const std::vector<int>& pesos) {
    // For "123456789" with weights 10 down to 2 the sum is 210; 210 % 11 = 1 < 2, so the digit is
    // 0.
    int soma = 0;
    for (size_t i = 0; i < corpo.size(); ++i) {
        soma += (corpo[i] - '0') * pesos[i];
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

std::string CompletaCPF(const std::string& nove) {
    // The second digit weighs the first one in too: "1234567890" with weights 11 down to 2 sums to
    // 255; 255 % 11 = 2 gives 9, so the CPF is "12345678909".
    std::string t = nove + char('0' + Digito(nove, {10, 9, 8, 7, 6, 5, 4, 3, 2}));
    return t + char('0' + Digito(t, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
}

std::string CompletaCNPJ(const std::string& doze) {
    // CNPJ weights restart at 9 after reaching 2, which is why the lists are not one plain
    // countdown.
    std::string t = doze + char('0' + Digito(doze, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    return t + char('0' + Digito(t, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
}

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

std::string TrocaDigito(std::string s, size_t pos) {
    // Adding 1 mod 10 always yields a different digit ('9' becomes '0'), so the altered number
    // must fail.
    s[pos] = char('0' + (s[pos] - '0' + 1) % 10);
    return s;
}

}  // namespace

TEST(ValidaCPF, DigitosVerificadores) {
    for (const char* corpo : {"123456789", "529982247", "111444777", "000000001", "987654321"}) {
        const std::string cpf = CompletaCPF(corpo);
        SCOPED_TRACE(cpf);
        EXPECT_TRUE(ValidaCPF(Q(cpf)));
        EXPECT_FALSE(ValidaCPF(Q(TrocaDigito(cpf, 9))));
        EXPECT_FALSE(ValidaCPF(Q(TrocaDigito(cpf, 10))));
        // Dropping the last digit leaves ten digits, which must be refused by length.
        EXPECT_FALSE(ValidaCPF(Q(cpf.substr(0, 10))));
        const std::string pontuado = cpf.substr(0, 3) + "." + cpf.substr(3, 3) + "." +
                                     cpf.substr(6, 3) + "-" + cpf.substr(9);
        EXPECT_FALSE(ValidaCPF(Q(pontuado)));
        const std::string espacado = "  " + cpf.substr(0, 3) + " " + cpf.substr(3, 3) + " " +
                                     cpf.substr(6, 3) + " " + cpf.substr(9) + " ";
        EXPECT_TRUE(ValidaCPF(Q(espacado)));
    }
    // All zeros give sum 0 and remainder 0, so both check digits are 0 and the number passes.
    EXPECT_TRUE(ValidaCPF(QStringLiteral("00000000000")));  // repeated digits are not refused
    EXPECT_FALSE(ValidaCPF(QString()));
}

TEST(ValidaCNPJ, DigitosVerificadores) {
    for (const char* corpo : {"112223330001", "000000000001", "458392010001", "999999990001"}) {
        const std::string cnpj = CompletaCNPJ(corpo);
        SCOPED_TRACE(cnpj);
        EXPECT_TRUE(ValidaCNPJ(Q(cnpj)));
        EXPECT_FALSE(ValidaCNPJ(Q(TrocaDigito(cnpj, 13))));
        EXPECT_FALSE(ValidaCNPJ(Q(TrocaDigito(cnpj, 12))));
        EXPECT_FALSE(ValidaCNPJ(Q(cnpj.substr(0, 13))));
    }
}

TEST(DigitoVerificador, PesosHexadecimaisEDesconhecidos) {
    // Weight "B" is 11, "A" is 10; a character outside 0-9/A-F weighs 0.
    EXPECT_TRUE(DigitoVerificador(QStringLiteral("11"), QStringLiteral("A")));  // 1*10*10 % 11 = 1
    EXPECT_TRUE(DigitoVerificador(QStringLiteral("10"), QStringLiteral("B")));  // 1*11*10 % 11 = 0
    EXPECT_TRUE(DigitoVerificador(QStringLiteral("90"), QStringLiteral("Z")));  // weight 0
    EXPECT_FALSE(DigitoVerificador(QString(), QStringLiteral("A")));
}

TEST(Documentos, TextosAuxiliares) {
    EXPECT_EQ(SoDigitos(QStringLiteral("(61) 3333-4444")), QStringLiteral("6133334444"));
    EXPECT_EQ(RemoveEspacos(QStringLiteral("  1 2  3 ")), QStringLiteral("123"));
    EXPECT_TRUE(Vazio(QStringLiteral("   ")));
    EXPECT_FALSE(Vazio(QStringLiteral(" x ")));
    // The telephone field keeps only the digits its mask "(99)9999-9999" collects.
    EXPECT_TRUE(TelefoneCompleto(QStringLiteral("6133334444")));
    EXPECT_FALSE(TelefoneCompleto(QStringLiteral("61333344  ")));
    EXPECT_FALSE(TelefoneCompleto(QStringLiteral("          ")));
    EXPECT_EQ(FormataCNPJ(QStringLiteral("11222333000181")), QStringLiteral("11.222.333/0001-81"));
    // Short input still yields the full mask, with spaces where digits are missing.
    EXPECT_EQ(FormataCNPJ(QStringLiteral("1122")), QStringLiteral("11.22 .   /    -  "));
}

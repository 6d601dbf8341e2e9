/*
 * Tests how the service settings are read from the program's ini file: the addresses and
 * organisation names the program uses, each with a built-in default.
 */
#include "base/Servico.h"

#include "support/PastaTeste.h"

#include <gtest/gtest.h>

using namespace tavro;
using teste::PastaTeste;

TEST(Servico, SemArquivoValemOsPadroes) {
    PastaTeste pasta;
    const ConfiguracaoServico s = LeConfiguracaoServico(pasta.caminho(QStringLiteral("tavro.ini")));
    EXPECT_EQ(s.sitio, QStringLiteral("www.tavro.gov.br"));
    EXPECT_EQ(s.enderecoSitio(), QStringLiteral("https://www.tavro.gov.br/"));
    EXPECT_EQ(s.emailSuporte, QStringLiteral("suporte@tavro.gov.br"));
    EXPECT_EQ(s.emailRemetente, QStringLiteral("naoresponda@tavro.gov.br"));
    EXPECT_EQ(s.sitioBanco, QStringLiteral("www.bancofederal.com.br"));
    EXPECT_EQ(s.endereco, QStringLiteral("http://www.tavro.gov.br/tavronet/upload"));
    EXPECT_EQ(s.ministerio, QStringLiteral("Ministério da Educação"));
    EXPECT_EQ(s.orgao, QStringLiteral("Secretaria de Educação Básica"));
}

// Only non-empty keys in the Servico section replace defaults. EmailSuporte is empty and keeps its
// default, and keys absent from the file keep theirs.
TEST(Servico, ChavesDoArquivoSubstituemSoAsQueDefinem) {
    PastaTeste pasta;
    // Other sections of the same file (the opening screen's order) are left alone; an empty key
    // keeps its default.
    const QString ini = pasta.escreve(QStringLiteral("tavro.ini"),
                                      "[TelaAbertura]\nOrdem0=1\n"
                                      "[Servico]\nSitio=homologa.tavro.gov.br\n"
                                      "Endereco=http://127.0.0.1:8080/up\nEmailSuporte=\n"
                                      "Orgao=Secretaria de Educa\xC3\xA7\xC3\xA3o\n");
    const ConfiguracaoServico s = LeConfiguracaoServico(ini);
    EXPECT_EQ(s.sitio, QStringLiteral("homologa.tavro.gov.br"));
    // The derived address follows the overridden site rather than the default one.
    EXPECT_EQ(s.enderecoSitio(), QStringLiteral("https://homologa.tavro.gov.br/"));
    EXPECT_EQ(s.endereco, QStringLiteral("http://127.0.0.1:8080/up"));
    EXPECT_EQ(s.emailSuporte, QStringLiteral("suporte@tavro.gov.br"));
    EXPECT_EQ(s.orgao, QStringLiteral("Secretaria de Educação"));
}

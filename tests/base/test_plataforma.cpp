/*
 * Tests the helpers that describe the platform and the program's own files. They cover the
 * operating system description table, version strings read from executables, the program folder
 * taken from TAVRO_HOME or from the executable's location, and fixed data file names.
 */
#include "base/NomesArquivos.h"
#include "base/Plataforma.h"
#include "base/Versao.h"

#include "support/PastaTeste.h"

#include <gtest/gtest.h>

using namespace tavro;

// For the NT family a service pack text is appended after " - ", even when the version is unknown.
// The 9x family uses that text only to tell the SE edition apart, recognised by 'A' as its second
// character. The Outra family never gets the suffix.
TEST(DescricaoSistemaOperacional, TabelaCompleta) {
    using V = VersaoSistema;
    struct Caso {
        V versao;
        const char* esperado;
    } casos[] = {
        {{V::Win32s, 3, 11, {}}, "Windows 3.11"},
        {{V::Win9x, 4, 0, {}}, "Windows 95"},
        {{V::Win9x, 4, 10, QStringLiteral(" A ")}, "Windows 98 SE"},
        {{V::Win9x, 4, 10, QStringLiteral("A")}, "Windows 98"},  // "A" must be the second character
        {{V::Win9x, 4, 10, {}}, "Windows 98"},
        {{V::Win9x, 4, 90, {}}, "Windows ME"},
        {{V::Win9x, 4, 50, QStringLiteral("xx")},
         "Desconhecido"},  // 9x family: no service pack suffix
        {{V::WinNT, 3, 51, {}}, "Windows NT 3.51"},
        {{V::WinNT, 4, 0, QStringLiteral("Service Pack 6")}, "Windows NT 4.0 - Service Pack 6"},
        {{V::WinNT, 5, 0, {}}, "Windows 2000"},
        {{V::WinNT, 5, 1, QStringLiteral("Service Pack 2")}, "Windows XP - Service Pack 2"},
        {{V::WinNT, 5, 2, {}}, "Windows Server 2003"},
        {{V::WinNT, 6, 1, QStringLiteral("Service Pack 1")}, "Desconhecido - Service Pack 1"},
        {{V::Outra, 6, 1, QStringLiteral("Service Pack 1")}, "Desconhecido"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(DescricaoSistemaOperacional(c.versao).toStdString(), c.esperado);
    }
    // With no argument the running system is described, and in the test environment that gives the
    // unknown text.
    EXPECT_EQ(DescricaoSistemaOperacional(), QStringLiteral("Desconhecido"));
}

TEST(VersaoArquivo, VersaoPropriaCompiladaEOutrosArquivosSemVersao) {
    // false gives three version parts, and true adds the build number as a fourth.
    const QString tres = VersaoArquivo(CaminhoExecutavel(), false);
    const QString quatro = VersaoArquivo(CaminhoExecutavel(), true);
    EXPECT_EQ(tres,
              QStringLiteral("%1.%2.%3").arg(VersaoMaior).arg(VersaoMenor).arg(VersaoRevisao));
    EXPECT_EQ(quatro, tres + QStringLiteral(".%1").arg(VersaoCompilacao));
    // Files written by 1.0.0 are read with shifted item codes; the program is never 1.0.0.
    EXPECT_NE(tres, QStringLiteral("1.0.0"));
    teste::PastaTeste pasta;
    // A file without version information, or one that does not exist, gives the text disabled.
    EXPECT_EQ(VersaoArquivo(pasta.escreve(QStringLiteral("outro.exe"), "x"), true),
              QStringLiteral("disabled"));
    EXPECT_EQ(VersaoArquivo(pasta.caminho(QStringLiteral("nao-existe")), false),
              QStringLiteral("disabled"));
}

TEST(PastaPrograma, TavroHomeOuPastaDoExecutavel) {
    {
        // The override holds only inside the braces. The folder gains a trailing slash, and the
        // ini file is named after the executable's base name.
        teste::VariavelAmbiente home("TAVRO_HOME", QStringLiteral("/tmp/instalado"));
        EXPECT_EQ(PastaPrograma(), QStringLiteral("/tmp/instalado/"));
        EXPECT_EQ(ArquivoIni(), QStringLiteral("/tmp/instalado/") + NomeBaseExecutavel() +
                                    QStringLiteral(".ini"));
    }
    // With TAVRO_HOME empty the folder is the executable's own, ending in a slash.
    teste::VariavelAmbiente semHome("TAVRO_HOME", QString());
    EXPECT_TRUE(CaminhoExecutavel().startsWith(PastaPrograma()));
    EXPECT_TRUE(PastaPrograma().endsWith(QLatin1Char('/')));
}

TEST(NomesArquivos, NomesFixos) {
    // Code 530010 gives M530010.xml. The transmission file name adds the year and period, here
    // 2006 and 6.
    EXPECT_EQ(NomeArquivoDeclaracao(530010), QStringLiteral("M530010.xml"));
    EXPECT_EQ(NomeArquivoTransmissao(530010, 2006, 6), QStringLiteral("M530010_2006_6.cml"));
    EXPECT_EQ(NomeArquivoMunicipios(QStringLiteral("DF")), QStringLiteral("MunicipioDF.xml"));
}

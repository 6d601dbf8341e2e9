// The package subcommands of tavro-cli, run as a script would run them.

#include "support/PastaTeste.h"
#include "support/Processo.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

using tavro::teste::PastaTeste;

namespace {

using Resultado = tavro::teste::ResultadoProcesso;

class ComandosPacote : public ::testing::Test {
protected:
    PastaTeste pasta;
    PastaTeste temporaria;

    Resultado executa(const QStringList& args) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), temporaria.caminho());
        return tavro::teste::ExecutaProcesso(QStringLiteral(TAVRO_CLI_BIN), args, env);
    }

    // What the runs left in the temporary folder ("tavro-cli/" holds the work folders).
    QStringList restos() const {
        return QDir(temporaria.caminho(QStringLiteral("tavro-cli")))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

}  // namespace

TEST_F(ComandosPacote, EmpacotarEDesempacotar) {
    const QString a = pasta.escreve(QStringLiteral("x/a.xml"), "<a>ção</a>");
    const QString b = pasta.escreve(QStringLiteral("y/b.xml"), QByteArray(5000, 'b'));
    const QString cml = pasta.caminho(QStringLiteral("pacote.cml"));
    Resultado r = executa({QStringLiteral("empacotar"), cml, a, b});
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
    // The work folders were made in the given temporary folder, and removed.
    EXPECT_TRUE(QDir(temporaria.caminho(QStringLiteral("tavro-cli"))).exists());
    EXPECT_TRUE(restos().isEmpty()) << restos().join(' ').toStdString();

    const QString destino = pasta.caminho(QStringLiteral("destino"));
    r = executa({QStringLiteral("desempacotar"), cml, destino});
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
    EXPECT_EQ(r.saida, destino + "/a.xml\n" + destino + "/b.xml\n");
    EXPECT_EQ(PastaTeste::Le(destino + "/a.xml"), QByteArray("<a>ção</a>"));
    EXPECT_EQ(PastaTeste::Le(destino + "/b.xml"), QByteArray(5000, 'b'));
    EXPECT_TRUE(restos().isEmpty()) << restos().join(' ').toStdString();
}

TEST_F(ComandosPacote, CifrarDecifrarEFalhaComCodigo) {
    const QString claro = pasta.escreve(QStringLiteral("claro.txt"), QByteArray(3000, 'z'));
    const QString cifrado = pasta.caminho(QStringLiteral("c.cml"));
    const QString volta = pasta.caminho(QStringLiteral("volta.txt"));
    EXPECT_EQ(executa({QStringLiteral("cifrar"), claro, cifrado}).codigo, 0);
    EXPECT_EQ(QFileInfo(cifrado).size(), 3032);
    EXPECT_EQ(executa({QStringLiteral("decifrar"), cifrado, volta}).codigo, 0);
    EXPECT_EQ(PastaTeste::Le(volta), QByteArray(3000, 'z'));

    const QString curto = pasta.escreve(QStringLiteral("curto.cml"), QByteArray(31, 'c'));
    const Resultado r = executa({QStringLiteral("decifrar"), curto, volta});
    EXPECT_EQ(r.codigo, 2);
    EXPECT_EQ(r.erros, QStringLiteral("Não foi possível verificar a chave de criptografia. (código "
                                      "99887702)\n"));
    const Resultado d = executa({QStringLiteral("desempacotar"), curto, pasta.caminho()});
    EXPECT_EQ(d.codigo, 2);
    EXPECT_TRUE(restos().isEmpty());
}

TEST_F(ComandosPacote, TextoIdaEVolta) {
    Resultado r = executa({QStringLiteral("cifrar-texto"), QString()});
    EXPECT_EQ(r.codigo, 0);
    EXPECT_EQ(r.saida, QStringLiteral("cPKcO1rH0A==\n"));

    r = executa({QStringLiteral("cifrar-texto"), QStringLiteral("senha do proxy")});
    ASSERT_EQ(r.codigo, 0);
    r = executa({QStringLiteral("decifrar-texto"), r.saida.trimmed()});
    EXPECT_EQ(r.codigo, 0);
    EXPECT_EQ(r.saida, QStringLiteral("senha do proxy\n"));

    r = executa({QStringLiteral("decifrar-texto"), QStringLiteral("abcde")});
    EXPECT_EQ(r.codigo, 2);
    EXPECT_EQ(r.erros, QStringLiteral("Base64: Incorrect string format\n"));
}

// What the signal handler removes, run in a child process that the signal then ends.

#include "base/Limpeza.h"

#include "support/PastaTeste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>

using namespace tavro;
using teste::PastaTeste;

TEST(Limpeza, SinalRemoveAArvoreInteiraSemSeguirLigacoes) {
    PastaTeste pasta;
    const QString trabalho = pasta.caminho(QStringLiteral("TMP1/"));
    // More names than one read of a folder brings, folders inside folders, an empty one, and
    // links to what lies outside, which must stay.
    for (int i = 0; i < 300; ++i) {
        pasta.escreve(QStringLiteral("TMP1/tabela_com_nome_comprido_%1.xml").arg(i), "x");
    }
    pasta.escreve(QStringLiteral("TMP1/a/b/c/d.xml"), "d");
    QDir().mkpath(trabalho + QStringLiteral("vazia"));
    const QString fora = pasta.escreve(QStringLiteral("fora/guardado.txt"), "fica");
    ASSERT_TRUE(QFile::link(fora, trabalho + QStringLiteral("ligacao.txt")));
    ASSERT_TRUE(
        QFile::link(pasta.caminho(QStringLiteral("fora")), trabalho + QStringLiteral("a/pasta")));
    const QString sozinho = pasta.escreve(QStringLiteral("parcial.tmp"), "p");

    const pid_t filho = ::fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        InstalaLimpezaEmSinais();
        RegistraParaLimpeza(trabalho);
        RegistraParaLimpeza(sozinho);
        ::raise(SIGTERM);
        ::_exit(0);  // not reached: the signal ends the process
    }
    int status = 0;
    ASSERT_EQ(::waitpid(filho, &status, 0), filho);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_FALSE(QFileInfo::exists(trabalho));
    EXPECT_FALSE(QFileInfo::exists(sozinho));
    EXPECT_EQ(PastaTeste::Le(fora), QByteArray("fica"));
}

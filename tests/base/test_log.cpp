/*
 * Tests the log: the line layout of date, time, program name with four-part version, then the
 * message; Latin-1 encoding; CR LF pairs folded to spaces; and the error box shown when the log
 * file cannot be written. It also covers ResizeFile, which cuts a log down to its last kilobytes.
 * Boxes are checked through InteracaoRoteirizada, which is given the expected icon and text before
 * the call.
 */
#include "base/ConvencoesLocais.h"
#include "base/Excecao.h"
#include "base/Log.h"
#include "base/Plataforma.h"

#include "support/InteracaoRoteirizada.h"
#include "support/LogTemporario.h"
#include "support/PastaTeste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <unistd.h>

using namespace tavro;
using teste::InteracaoRoteirizada;
using teste::LogTemporario;
using teste::PastaTeste;

namespace {}  // namespace

TEST(Log, FormatoDaLinha) {
    const QString linha = LinhaLog(QStringLiteral("X"));
    const QRegularExpression formato(QStringLiteral(
        "^\\d\\d/\\d\\d/\\d{4};\\d\\d:\\d\\d:\\d\\d;(.+) (\\d+\\.\\d+\\.\\d+\\.\\d+);X$"));
    const auto m = formato.match(linha);
    ASSERT_TRUE(m.hasMatch()) << linha.toStdString();
    EXPECT_EQ(m.captured(1), NomeExecutavel());
    EXPECT_EQ(m.captured(2), VersaoPrograma(true));
}

TEST(Log, QuebrasDeLinhaEPontoEVirgula) {
    PastaTeste pasta;
    const QString arquivo =
        pasta.caminho(QStringLiteral("a.csv"));  // missing: created at the first line
    GravaLogArquivo(QStringLiteral("um\r\ndois;três\rquatro\nfim"), arquivo);
    GravaLogArquivo(QStringLiteral("segunda"), arquivo);
    const QByteArray bytes = PastaTeste::Le(arquivo);
    // Splitting on LF leaves the first entry's text up to the lone LF, then "fim\r", then the
    // second entry, and an empty tail after the final LF.
    const QList<QByteArray> linhas = bytes.split('\n');
    // CR LF pairs became spaces; the lone LF stays in the text and so splits it here.
    ASSERT_EQ(linhas.size(), 4);
    // toLatin1 makes the expected "três" match the file's single-byte encoding.
    EXPECT_TRUE(linhas[0].endsWith(QString::fromUtf8(";um dois;três\rquatro").toLatin1()));
    EXPECT_EQ(linhas[1], QByteArray("fim\r"));
    EXPECT_TRUE(linhas[2].endsWith(";segunda\r"));
    EXPECT_TRUE(linhas[3].isEmpty());
}

TEST(Log, TextoEmLatin1) {
    LogTemporario log;
    GravaLog(QStringLiteral("Início da execução"));
    // The literal is split because "\xED" followed directly by "cio" would read as a longer hex
    // escape, "c" being a hex digit.
    EXPECT_TRUE(
        log.conteudo().endsWith(QByteArray(";In\xED"
                                           "cio da execu\xE7\xE3o\r\n")));
}

TEST(Log, FalhaAoGravarMostraALinhaAoUsuario) {
    PastaTeste pasta;
    // A folder where the log file should be cannot be opened for writing, even by root.
    const QString arquivo = pasta.caminho(QStringLiteral("ocupado.csv"));
    QDir().mkpath(arquivo);
    InteracaoRoteirizada interacao;
    interacao.esperaMensagem(
        Icone::Erro,
        QStringLiteral("Não foi possível registrar log de erro. Por favor anote a mensagem abaixo "
                       "e a informe ao suporte.\r"));
    GravaLogArquivo(QStringLiteral("mensagem perdida"), arquivo);
    ASSERT_EQ(interacao.registros().size(), 1u);
    // The lost line appears at the end of the box, after a ';', closed by a parenthesis.
    EXPECT_TRUE(interacao.registros()[0].texto.endsWith(QStringLiteral(";mensagem perdida)")));
}

TEST(Log, ArquivoSomenteLeitura) {
    if (geteuid() == 0) {
        GTEST_SKIP()
            << "root writes read-only files; the folder case above covers the failure path";
    }
    PastaTeste pasta;
    const QString arquivo = pasta.escreve(QStringLiteral("ro.csv"), "antigo\r\n");
    QFile::setPermissions(arquivo, QFileDevice::ReadOwner);
    InteracaoRoteirizada interacao;
    interacao.esperaMensagem(Icone::Erro, QStringLiteral("("))
        .esperaMensagem(Icone::Erro, QStringLiteral("("));
    GravaLogArquivo(QStringLiteral("um"), arquivo);
    GravaLogArquivo(QStringLiteral("dois"), arquivo);
    EXPECT_EQ(PastaTeste::Le(arquivo), QByteArray("antigo\r\n"));
}

TEST(Log, MensagemDeExcecao) {
    LogTemporario log;
    GravaLogExcecao(QStringLiteral("Ocorreu erro ao tentar compactadar arquivo para transmissão."),
                    Excecao(QStringLiteral("linha 1\r\nlinha 2")));
    GravaLogExcecao(QString(), Excecao(QStringLiteral("só a mensagem")));
    const QString texto = QString::fromLatin1(log.conteudo());
    // A non-empty context is followed by " Foi retornada a seguinte mensagem: " and the exception
    // text, whose CR LF became a space.
    EXPECT_TRUE(texto.contains(
        QStringLiteral(";Ocorreu erro ao tentar compactadar arquivo para transmissão. Foi "
                       "retornada a seguinte mensagem: linha 1 linha 2\r\n")));
    // With an empty context only the exception text is written.
    EXPECT_TRUE(texto.contains(QStringLiteral(";só a mensagem\r\n")));
}

TEST(ResizeFile, CortaNosUltimos256KB) {
    PastaTeste pasta;
    QByteArray grande(300 * 1024, '\0');
    for (int i = 0; i < grande.size(); ++i) {
        // Values mod 251 do not repeat every 256 bytes, so comparing with right() proves the tail
        // was kept, not the head.
        grande[i] = static_cast<char>((i * 7 + i / 1000) % 251);
    }
    const QString arquivo = pasta.escreve(QStringLiteral("grande.csv"), grande);
    EXPECT_TRUE(ResizeFile(arquivo, 256));
    const QByteArray depois = PastaTeste::Le(arquivo);
    // 256 means KiB: 256 * 1024 = 262144 bytes remain.
    ASSERT_EQ(depois.size(), 262144);
    EXPECT_EQ(depois, grande.right(262144));

    const QByteArray exato(256 * 1024, 'x');
    const QString limite = pasta.escreve(QStringLiteral("limite.csv"), exato);
    // A file of exactly the limit is left unchanged.
    EXPECT_TRUE(ResizeFile(limite, 256));
    EXPECT_EQ(PastaTeste::Le(limite), exato);

    // A missing file counts as success.
    EXPECT_TRUE(ResizeFile(pasta.caminho(QStringLiteral("nao-existe.csv")), 256));
}

TEST(ResizeFile, FalhaAoAbrirAvisaEDeixaComoEstava) {
    PastaTeste pasta;
    const QString pastaNoLugar = pasta.caminho(QStringLiteral("pasta.csv"));
    QDir().mkpath(pastaNoLugar);
    InteracaoRoteirizada interacao;
    interacao.esperaMensagem(
        Icone::Erro, QStringLiteral("Erro na função ResizeFile - Falha ao abrir o arquivo \"%1\"")
                         .arg(pastaNoLugar));
    // A folder at the path cannot be opened, so ResizeFile shows the box naming the path and
    // returns false.
    EXPECT_FALSE(ResizeFile(pastaNoLugar, 256));
}

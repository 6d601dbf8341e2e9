/*
 * Tests file helpers against a scratch PastaTeste folder. Temporary names and folders take a
 * number from an injectable generator, and any name already in use is skipped. Directory removal,
 * copying with a minute-rounded timestamp, size lookup, required-file and delete logging, and
 * whole-file reading are checked through their results and their effects on disk. The logging
 * cases point the global log file at the scratch folder and restore it at the end.
 */
#include "base/Arquivos.h"
#include "base/Excecao.h"
#include "base/Log.h"

#include "support/PastaTeste.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace tavro;
using teste::PastaTeste;

namespace {

// Draws the given numbers in order, so a test can force a name that already exists.
GeradorAleatorio Sequencia(std::vector<std::uint32_t> numeros) {
    // The state lives in a shared_ptr so that every copy of the returned callable advances one
    // index. The index wraps by modulo: {7, 7, 8} yields 7, 7, 8, 7, ...
    auto estado =
        std::make_shared<std::pair<std::vector<std::uint32_t>, size_t>>(std::move(numeros), 0);
    return [estado] { return estado->first[estado->second++ % estado->first.size()]; };
}

}  // namespace

TEST(ArquivosTemporarios, NomeExistenteNuncaEReusado) {
    PastaTeste pasta;
    pasta.escreve(QStringLiteral("TMP7"), "ocupado");
    const QString nome = NomeArquivoTemporario(pasta.caminho(), Sequencia({7, 7, 8}));
    EXPECT_EQ(nome, pasta.caminho(QStringLiteral("TMP8")));
    EXPECT_FALSE(QFileInfo::exists(nome));

    QDir().mkdir(pasta.caminho(QStringLiteral("TMP9")));
    QString tentado;
    // The folder TMP9 already exists, so the draw of 9 is skipped and TMP10 is created and
    // returned with a trailing slash.
    const QString dir = CriaDiretorioTemporarioEm(pasta.caminho(), &tentado, Sequencia({9, 10}));
    EXPECT_EQ(dir, pasta.caminho(QStringLiteral("TMP10/")));
    EXPECT_TRUE(QFileInfo(dir).isDir());
}

TEST(ArquivosTemporarios, PastaTemporariaDoPrograma) {
    PastaTeste tmp;
    // TMPDIR is pointed at the scratch folder so the program's temporary folder lands inside it.
    teste::VariavelAmbiente tmpdir("TMPDIR", tmp.caminho());
    const QString base = DiretorioTemporario();
    // Either form is accepted because the base folder may come back in canonical form, which can
    // differ from the path PastaTeste gave.
    EXPECT_TRUE(base.startsWith(QDir(tmp.caminho()).canonicalPath()) ||
                base.startsWith(tmp.caminho()));
    EXPECT_TRUE(base.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QFileInfo(base).isDir());
    const QString dir = CriaDiretorioTemporario();
    EXPECT_TRUE(dir.startsWith(base));
    EXPECT_TRUE(QFileInfo(dir).isDir());

    // A temporary folder that cannot be created gives "".
    const QString arquivo = tmp.escreve(QStringLiteral("arquivo"), "x");
    // With TMPDIR naming a regular file, nothing can be created under it, so both calls must
    // return an empty QString rather than throw.
    teste::VariavelAmbiente invalido("TMPDIR", arquivo);
    EXPECT_EQ(DiretorioTemporario(), QString());
    EXPECT_EQ(CriaDiretorioTemporario(), QString());
}

TEST(ApagaDiretorio, ApagaTudoInclusiveSubpastas) {
    PastaTeste pasta;
    pasta.escreve(QStringLiteral("alvo/a.xml"), "a");
    pasta.escreve(QStringLiteral("alvo/sub/b.xml"), "b");
    pasta.escreve(QStringLiteral("alvo/sub/mais/c.xml"), "c");
    // All three levels of nesting must go, files included.
    ApagaDiretorio(pasta.caminho(QStringLiteral("alvo")));
    EXPECT_FALSE(QFileInfo::exists(pasta.caminho(QStringLiteral("alvo"))));
    ApagaDiretorio(pasta.caminho(QStringLiteral("nao-existe")));  // nothing to do, no failure
}

TEST(CopiaArquivo, CopiaComHoraSemSegundos) {
    PastaTeste pasta;
    const QString origem = pasta.escreve(QStringLiteral("origem.xml"), "conteudo");
    // 37 seconds and 123 ms are set so that the copy's rounding down to 10:42:00 is visible.
    const QDateTime quando(QDate(2006, 3, 15), QTime(10, 42, 37, 123));
    {
        // setFileTime needs an open device; the block closes the file before the copy reads it.
        QFile f(origem);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(quando, QFileDevice::FileModificationTime));
    }
    const QString destino = pasta.caminho(QStringLiteral("destino.xml"));
    ASSERT_TRUE(CopiaArquivo(origem, destino, true));
    EXPECT_EQ(PastaTeste::Le(destino), QByteArray("conteudo"));
    EXPECT_EQ(QFileInfo(destino).lastModified(),
              QDateTime(QDate(2006, 3, 15), QTime(10, 42, 0, 0)));

    pasta.escreve(QStringLiteral("existente.xml"), "antigo");
    // With true as the third argument, an existing destination makes the copy fail and keeps
    // "antigo"; with false it is overwritten.
    EXPECT_FALSE(CopiaArquivo(origem, pasta.caminho(QStringLiteral("existente.xml")), true));
    EXPECT_EQ(PastaTeste::Le(pasta.caminho(QStringLiteral("existente.xml"))), QByteArray("antigo"));
    EXPECT_TRUE(CopiaArquivo(origem, pasta.caminho(QStringLiteral("existente.xml")), false));
    EXPECT_EQ(PastaTeste::Le(pasta.caminho(QStringLiteral("existente.xml"))),
              QByteArray("conteudo"));
    // A missing source gives false, not an exception.
    EXPECT_FALSE(CopiaArquivo(pasta.caminho(QStringLiteral("nao-existe")), destino, false));
}

TEST(TamanhoArquivo, TamanhoOuErro) {
    PastaTeste pasta;
    EXPECT_EQ(TamanhoArquivo(pasta.escreve(QStringLiteral("a"), QByteArray(1500, 'x'))), 1500);
    try {
        // FAIL is reached only if no Excecao is thrown for a missing file.
        TamanhoArquivo(pasta.caminho(QStringLiteral("nao-existe")));
        FAIL();
    } catch (const Excecao& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Não foi possível obter o tamanho do arquivo."));
    }
}

TEST(ArquivoRequerido, RegistraAusenciaNoLog) {
    PastaTeste pasta;
    const QString log = pasta.caminho(QStringLiteral("log.csv"));
    const QString antes = ArquivoLog();
    DefineArquivoLog(log);
    EXPECT_TRUE(ArquivoRequerido(pasta.escreve(QStringLiteral("ME_Item.xml"), "x")));
    // An existing file logs nothing, not even by creating the log file.
    EXPECT_FALSE(QFileInfo::exists(log));
    const QString falta = pasta.caminho(QStringLiteral("ME_Pasta.xml"));
    EXPECT_FALSE(ArquivoRequerido(falta));
    // The log is read as Latin-1. The entry is the path in quotes after a ';' separator and ends
    // in CR LF.
    EXPECT_TRUE(
        QString::fromLatin1(PastaTeste::Le(log))
            .contains(QStringLiteral(";Arquivo requerido inexistente: \"%1\"\r\n").arg(falta)));

    // ApagaArquivo logs only when asked to.
    EXPECT_FALSE(ApagaArquivo(pasta.caminho(QStringLiteral("sumido")), false));
    EXPECT_FALSE(QString::fromLatin1(PastaTeste::Le(log)).contains(QStringLiteral("sumido")));
    EXPECT_FALSE(ApagaArquivo(pasta.caminho(QStringLiteral("sumido")), true));
    EXPECT_TRUE(QString::fromLatin1(PastaTeste::Le(log))
                    .contains(QStringLiteral("Não foi possível excluir o arquivo %1.")
                                  .arg(pasta.caminho(QStringLiteral("sumido")))));
    EXPECT_TRUE(ApagaArquivo(pasta.caminho(QStringLiteral("ME_Item.xml")), true));
    DefineArquivoLog(antes);
}

// The sizes straddle the 64 KiB block edges: empty, one byte, one short of, exactly at and one
// past a block, and several blocks.
TEST(LeArquivoInteiro, LeCadaByteDeQualquerTamanho) {
    // Sizes around the 64 KiB blocks that follow the size measured at opening.
    for (const qsizetype tamanho : {0, 1, 65535, 65536, 65537, 300001}) {
        SCOPED_TRACE(tamanho);
        PastaTeste pasta;
        QByteArray bytes(tamanho, Qt::Uninitialized);
        for (qsizetype i = 0; i < tamanho; ++i) {
            // The pattern varies with position (i = 7 gives (917 + 1) & 0xFF = 150), so a block
            // read twice or out of place changes the result.
            bytes[i] = static_cast<char>((i * 131 + i / 7) & 0xFF);
        }
        EXPECT_EQ(LeArquivoInteiro(pasta.escreve(QStringLiteral("a.bin"), bytes)), bytes);
    }
}

TEST(LeArquivoInteiro, ArquivoQueDizTamanhoErradoELidoAteOFimSemPassarDoLimite) {
    // The system's files report size 0 and hold text: what the measured size misses is read in
    // blocks, and the limit still holds for it.
    const QString status = QStringLiteral("/proc/self/status");
    // The ASSERT guards the premise: on a system where this file reports a real size, the test
    // would not exercise the block path.
    ASSERT_EQ(QFileInfo(status).size(), 0);
    EXPECT_TRUE(LeArquivoInteiro(status).startsWith("Name:"));
    try {
        // A 16-byte limit is far below the file's text, so an Excecao must be thrown.
        LeArquivoInteiro(status, 16);
        ADD_FAILURE() << "lido além do limite";
    } catch (const Excecao& e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("tem mais do que os 16")))
            << e.mensagem().toStdString();
    }
}

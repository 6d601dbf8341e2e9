// The package subcommands of tavro-cli, run as a script would run them.

#include "support/PastaTeste.h"
#include "support/Processo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <csignal>

#include <gtest/gtest.h>

using tavro::teste::PastaTeste;

namespace {

using Resultado = tavro::teste::ResultadoProcesso;

// Each test gets two PastaTeste folders: `pasta` holds the inputs and outputs, and `temporaria` is
// handed to the CLI as its temporary folder, so anything the CLI leaves there can be listed
// afterwards.
class ComandosPacote : public ::testing::Test {
protected:
    PastaTeste pasta;
    PastaTeste temporaria;

    // Copies the runner's whole environment and replaces only TMPDIR, so the CLI makes its work
    // folders under `temporaria` and not in the system's temporary folder.
    QProcessEnvironment ambiente() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), temporaria.caminho());
        return env;
    }
    // Runs the binary named by the TAVRO_CLI_BIN macro with that environment; the result carries
    // the exit code, stdout and stderr as `codigo`, `saida` and `erros`.
    Resultado executa(const QStringList& args) {
        return tavro::teste::ExecutaProcesso(QStringLiteral(TAVRO_CLI_BIN), args, ambiente());
    }

    // What the runs left in the temporary folder ("tavro-cli/" holds the work folders).
    QStringList restos() const {
        // Hidden entries count too, so dot-named partial files show up as leftovers. A "tavro-cli"
        // folder that was never made also lists as empty.
        return QDir(temporaria.caminho(QStringLiteral("tavro-cli")))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

}  // namespace

// Packs two files from different subfolders, then unpacks them. Both come out flat in `destino`:
// one holds non-ASCII UTF-8 text and the other 5000 bytes.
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
    // One extracted path per line, in the order the files were given to empacotar.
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
    // 3000 bytes in gives 3032 out: the same 32-byte header over an equal-sized body that
    // test_criptografia checks as 32 + n.
    EXPECT_EQ(QFileInfo(cifrado).size(), 3032);
    EXPECT_EQ(executa({QStringLiteral("decifrar"), cifrado, volta}).codigo, 0);
    EXPECT_EQ(PastaTeste::Le(volta), QByteArray(3000, 'z'));

    // 31 bytes is one short of that 32-byte header. decifrar must fail with exit code 2 and print
    // the library's message on stderr, with its code in parentheses.
    const QString curto = pasta.escreve(QStringLiteral("curto.cml"), QByteArray(31, 'c'));
    const Resultado r = executa({QStringLiteral("decifrar"), curto, volta});
    EXPECT_EQ(r.codigo, 2);
    EXPECT_EQ(r.erros, QStringLiteral("Não foi possível verificar a chave de criptografia. (código "
                                      "99887702)\n"));
    // desempacotar fails the same way on the short file and still removes its work folder.
    const Resultado d = executa({QStringLiteral("desempacotar"), curto, pasta.caminho()});
    EXPECT_EQ(d.codigo, 2);
    EXPECT_TRUE(restos().isEmpty());
}

// An empty argument still encrypts, because the pass phrase is always in the text. The answer is
// the one CriptografaTexto(QString()) gives in the library test.
TEST_F(ComandosPacote, TextoIdaEVolta) {
    Resultado r = executa({QStringLiteral("cifrar-texto"), QString()});
    EXPECT_EQ(r.codigo, 0);
    EXPECT_EQ(r.saida, QStringLiteral("cPKcO1rH0A==\n"));

    r = executa({QStringLiteral("cifrar-texto"), QStringLiteral("senha do proxy")});
    ASSERT_EQ(r.codigo, 0);
    // trimmed() drops the newline the CLI appends to stdout before the text is passed back as an
    // argument.
    r = executa({QStringLiteral("decifrar-texto"), r.saida.trimmed()});
    EXPECT_EQ(r.codigo, 0);
    EXPECT_EQ(r.saida, QStringLiteral("senha do proxy\n"));

    // Malformed Base64 maps to exit code 2, and the library's exception message goes to stderr.
    r = executa({QStringLiteral("decifrar-texto"), QStringLiteral("abcde")});
    EXPECT_EQ(r.codigo, 2);
    EXPECT_EQ(r.erros, QStringLiteral("Base64: Incorrect string format\n"));
}

// Each of the four commands is tried first on a device and then on the test folder itself. Every
// run must be refused by name, with exit code 2, before any output file or destination folder is
// created.
TEST_F(ComandosPacote, EntradaQueNaoEArquivoComumERecusada) {
    // /dev/zero used to be read (and written out) without end.
    const QString saida = pasta.caminho(QStringLiteral("saida.cml"));
    struct Caso {
        const char* comando;
        QString alvo;
    } casos[] = {{"cifrar", saida},
                 {"decifrar", saida},
                 {"desempacotar", pasta.caminho(QStringLiteral("destino"))},
                 {"checksum", QString()}};
    for (const QString& entrada : {QStringLiteral("/dev/zero"), pasta.caminho()}) {
        for (const Caso& k : casos) {
            SCOPED_TRACE(std::string(k.comando) + " " + entrada.toStdString());
            QStringList args{QString::fromLatin1(k.comando), entrada};
            // An empty target marks checksum, which takes only the input path.
            if (!k.alvo.isEmpty()) {
                args << k.alvo;
            }
            const Resultado r = executa(args);
            EXPECT_EQ(r.codigo, 2);
            EXPECT_TRUE(r.erros.contains(QStringLiteral("\"") + entrada +
                                         QStringLiteral("\" não é um arquivo comum (é uma pasta, "
                                                        "um dispositivo ou um canal) e não pode "
                                                        "ser lido. Escolha um arquivo.")))
                << r.erros.toStdString();
            EXPECT_FALSE(QFileInfo::exists(saida));
            EXPECT_FALSE(QFileInfo::exists(pasta.caminho(QStringLiteral("destino"))));
        }
    }
}

// Sends SIGTERM, SIGINT and SIGHUP in turn to a running cifrar, once the hidden partial file has
// appeared. After each signal, neither that file nor any work folder under TMPDIR may remain.
TEST_F(ComandosPacote, SinalNoMeioDaGravacaoNaoDeixaArquivoParcial) {
    // A killed "cifrar" used to leave its hidden partial file beside the target.
    const QString grande = pasta.caminho(QStringLiteral("grande.bin"));
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 900 << 20 is 943,718,400 bytes. That is large enough that the encryption is still
        // writing when the signal arrives.
        ASSERT_TRUE(f.resize(std::int64_t{900} << 20));  // sparse: costs no disk
    }
    const QString destino = pasta.caminho(QStringLiteral("alvo/grande.cml"));
    // Made beforehand, so parciais() can list the target's folder from the first poll.
    QDir().mkpath(pasta.caminho(QStringLiteral("alvo")));
    const auto parciais = [&] {
        return QDir(pasta.caminho(QStringLiteral("alvo")))
            .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    for (int sinal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sinal);
        QProcess p;
        p.setProcessEnvironment(ambiente());
        p.start(QStringLiteral(TAVRO_CLI_BIN), {QStringLiteral("cifrar"), grande, destino});
        ASSERT_TRUE(p.waitForStarted());
        QElapsedTimer relogio;
        relogio.start();
        // Polls every 5 ms for up to 20 s. The loop ends as soon as a partial file shows up or the
        // process stops.
        while (parciais().isEmpty() && p.state() == QProcess::Running &&
               relogio.elapsed() < 20000) {
            QThread::msleep(5);
        }
        // If cifrar had already finished, the signal would test nothing, so the iteration stops
        // here.
        ASSERT_EQ(p.state(), QProcess::Running) << "ended before it could be interrupted";
        ASSERT_FALSE(parciais().isEmpty());
        ::kill(static_cast<pid_t>(p.processId()), sinal);
        ASSERT_TRUE(p.waitForFinished(20000));
        // QProcess reports CrashExit when the child is ended by a signal and not by exit().
        EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);  // ended by the signal, as it was sent
        EXPECT_TRUE(parciais().isEmpty()) << parciais().join(' ').toStdString();
        EXPECT_TRUE(restos().isEmpty()) << restos().join(' ').toStdString();
    }
}

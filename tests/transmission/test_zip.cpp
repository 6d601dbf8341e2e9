// The zip layer, read back with libzip and with the Info-ZIP tools, and fed archives made by
// Info-ZIP and by hand (unsafe names, damaged data).

#include "transmission/Zip.h"

#include "support/PastaTeste.h"
#include "support/ZipTeste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <sys/resource.h>
#include <zip.h>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using namespace tavro;
using tavro::teste::PastaTeste;

namespace {

// Exit code, or -1 when the process did not exit normally, plus standard output and error merged
// into one text.
struct Saida {
    int codigo;
    QString texto;
};

// Looks the program up on PATH. A missing tool is a non-fatal failure, so the caller's own check
// on the code also reports. Waits at most 60 seconds.
Saida Executa(const QString& programa, const QStringList& args, const QString& pasta) {
    const QString caminho = QStandardPaths::findExecutable(programa);
    EXPECT_FALSE(caminho.isEmpty()) << programa.toStdString() << " not installed";
    QProcess p;
    p.setWorkingDirectory(pasta);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(caminho, args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAll())};
}

struct Entrada {
    QString nome;
    int metodo;
};

// Reads the archive back with libzip alone, in index order, returning each entry's stored name and
// compression method. If the archive cannot be opened, it records a failure and returns an empty
// list. zip_discard closes without writing anything back.
std::vector<Entrada> Entradas(const QString& arquivoZip) {
    std::vector<Entrada> entradas;
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(arquivoZip).constData(), ZIP_RDONLY, &erro);
    if (z == nullptr) {
        ADD_FAILURE() << "cannot open " << arquivoZip.toStdString();
        return entradas;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
        entradas.push_back({QString::fromUtf8(st.name), st.comp_method});
    }
    zip_discard(z);
    return entradas;
}

QStringList Nomes(const QString& arquivoZip) {
    QStringList nomes;
    for (const Entrada& e : Entradas(arquivoZip)) {
        nomes.append(e.nome);
    }
    return nomes;
}

// An archive with the given entry names, stored as written (libzip does not judge them).
void CriaZip(const QString& arquivoZip,
             const std::vector<std::pair<const char*, QByteArray>>& itens) {
    int erro = 0;
    zip_t* z =
        zip_open(QFile::encodeName(arquivoZip).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    ASSERT_NE(z, nullptr);
    for (const auto& [nome, dados] : itens) {
        // With freep 0, libzip does not own the buffer and reads it only at zip_close, so itens
        // must stay alive until then.
        zip_source_t* fonte =
            zip_source_buffer(z, dados.constData(), static_cast<zip_uint64_t>(dados.size()), 0);
        ASSERT_GE(zip_file_add(z, nome, fonte, ZIP_FL_ENC_RAW), 0) << nome;
    }
    ASSERT_EQ(zip_close(z), 0);
}

// Builds numbered lines with CRLF endings; for example, Texto(2, "a") gives "a0\r\na1\r\n".
QByteArray Texto(int linhas, const char* semente) {
    QByteArray t;
    for (int i = 0; i < linhas; ++i) {
        t += semente + QByteArray::number(i) + "\r\n";
    }
    return t;
}

// Returns 0 when the action does not throw, otherwise the EZipException's code, also checking that
// it reports its own class name. Any other exception passes through to the test.
int CodigoDe(const std::function<void()>& acao, QString* mensagem = nullptr) {
    try {
        acao();
    } catch (const EZipException& e) {
        EXPECT_STREQ(e.nomeClasse(), "EZipException");
        if (mensagem != nullptr) {
            *mensagem = e.mensagem();
        }
        return e.codigo();
    }
    return 0;
}

}  // namespace

// With no root folder, only the bare file name is stored, and it is deflated. Info-ZIP's unzip
// must report maximum compression, test the archive clean, and pipe back the same bytes.
TEST(Zip, SemPastaRaizGuardaONomeSimplesComprimidoEPassaNoUnzip) {
    PastaTeste pasta;
    const QByteArray conteudo = Texto(2000, "<linha>");
    const QString declaracao = pasta.escreve(QStringLiteral("dados/M123.xml"), conteudo);
    const QString zip = pasta.caminho(QStringLiteral("M123.zip"));
    CompactaArquivo(zip, declaracao);

    const auto entradas = Entradas(zip);
    ASSERT_EQ(entradas.size(), 1u);
    EXPECT_EQ(entradas[0].nome, QStringLiteral("M123.xml"));
    EXPECT_EQ(entradas[0].metodo, ZIP_CM_DEFLATE);
    const Saida detalhes =
        Executa(QStringLiteral("unzip"), {QStringLiteral("-Zv"), zip}, pasta.caminho());
    // zipinfo aligns its values, hence the run of 15 spaces between the label and "maximum".
    EXPECT_TRUE(detalhes.texto.contains(QStringLiteral("compression sub-type (deflation):") +
                                        QString(15, QLatin1Char(' ')) + QStringLiteral("maximum")))
        << detalhes.texto.toStdString();

    const Saida teste =
        Executa(QStringLiteral("unzip"), {QStringLiteral("-t"), zip}, pasta.caminho());
    EXPECT_EQ(teste.codigo, 0) << teste.texto.toStdString();
    EXPECT_TRUE(teste.texto.contains(QStringLiteral("No errors detected")));
    const Saida extraido =
        Executa(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, QStringLiteral("M123.xml")},
                pasta.caminho());
    EXPECT_TRUE(extraido.texto.toUtf8() == conteudo);
}

TEST(Zip, PastaRaizGuardaCaminhosRelativosEExtracaoRecriaPastasNaOrdem) {
    PastaTeste pasta;
    const QString a = pasta.escreve(QStringLiteral("raiz/a.xml"), "AAA");
    const QString b = pasta.escreve(QStringLiteral("raiz/sub/b.xml"), "BBB");
    const QString fora = pasta.escreve(QStringLiteral("fora/c.xml"), "CCC");
    const QString zip = pasta.caminho(QStringLiteral("p.zip"));
    // Files under raiz keep paths relative to it. fora/c.xml lies outside the root and is stored
    // as the bare c.xml.
    CompactaArquivos(zip, {a, b, fora}, pasta.caminho(QStringLiteral("raiz")));
    EXPECT_EQ(Nomes(zip), (QStringList{"a.xml", "sub/b.xml", "c.xml"}));
    EXPECT_EQ(
        Executa(QStringLiteral("unzip"), {QStringLiteral("-tq"), zip}, pasta.caminho()).codigo, 0);

    // The target is given without a trailing separator and does not exist yet.
    const QString destino = pasta.caminho(QStringLiteral("alvo/T"));
    QStringList lista{QStringLiteral("antigo")};
    // The list is replaced, not appended to: "antigo" is gone. It receives one full path per file,
    // in archive order, and the missing target folder and its sub folder are created.
    ExtraiArquivos(zip, destino, &lista);
    EXPECT_EQ(lista, (QStringList{destino + "/a.xml", destino + "/sub/b.xml", destino + "/c.xml"}));
    EXPECT_EQ(PastaTeste::Le(destino + "/sub/b.xml"), QByteArray("BBB"));
    EXPECT_EQ(PastaTeste::Le(destino + "/a.xml"), QByteArray("AAA"));
}

TEST(Zip, ExtraiArquivoFeitoPeloZipDoInfoZip) {
    PastaTeste pasta;
    const QByteArray um = Texto(500, "um ");
    const QByteArray dois = Texto(700, "dois ");
    pasta.escreve(QStringLiteral("origem/um.xml"), um);
    pasta.escreve(QStringLiteral("origem/sub/dois.xml"), dois);
    const QString zip = pasta.caminho(QStringLiteral("info.zip"));
    const Saida feito = Executa(QStringLiteral("zip"),
                                {QStringLiteral("-9"), QStringLiteral("-r"), zip,
                                 QStringLiteral("um.xml"), QStringLiteral("sub")},
                                pasta.caminho(QStringLiteral("origem")));
    ASSERT_EQ(feito.codigo, 0) << feito.texto.toStdString();
    // Info-ZIP stores the folder as an entry of its own.
    ASSERT_EQ(Nomes(zip), (QStringList{"um.xml", "sub/", "sub/dois.xml"}));

    // With a trailing separator, the destination is joined to entry names directly, as the
    // expected paths show.
    const QString destino = pasta.caminho(QStringLiteral("destino/"));
    QStringList lista;
    ExtraiArquivos(zip, destino, &lista);
    EXPECT_EQ(lista, (QStringList{destino + "um.xml", destino + "sub/dois.xml"}));
    EXPECT_TRUE(PastaTeste::Le(destino + "um.xml") == um);
    EXPECT_TRUE(PastaTeste::Le(destino + "sub/dois.xml") == dois);

    // The listing names the files as they land, not the folder entry; a chosen extraction
    // writes only the names asked for.
    EXPECT_EQ(ListaArquivos(zip), (QStringList{"um.xml", "sub/dois.xml"}));
    const QString escolhido = pasta.caminho(QStringLiteral("escolhido/"));
    const QStringList somente{QStringLiteral("sub/dois.xml"), QStringLiteral("ausente.xml")};
    // LimitePacoteDeclaracao is the size ceiling passed before the name filter. A requested name
    // absent from the archive is ignored, and the list ends up with the one file written.
    ExtraiArquivos(zip, escolhido, &lista, LimitePacoteDeclaracao, &somente);
    EXPECT_EQ(lista, (QStringList{escolhido + "sub/dois.xml"}));
    EXPECT_FALSE(QFileInfo::exists(escolhido + "um.xml"));
}

TEST(Zip, ExtracaoSubstituiArquivosExistentes) {
    PastaTeste pasta;
    const QString zip = pasta.caminho(QStringLiteral("p.zip"));
    CompactaArquivo(zip, pasta.escreve(QStringLiteral("origem/t.xml"), "novo conteudo"));
    const QString destino = pasta.caminho(QStringLiteral("destino/"));
    pasta.escreve(QStringLiteral("destino/t.xml"), "conteudo antigo e mais longo");
    // The old file is longer and read-only. Extraction must still replace it with exactly the new
    // content and leave no other file, hidden ones included, in the folder.
    QFile::setPermissions(destino + "t.xml", QFileDevice::ReadOwner);
    ExtraiArquivos(zip, destino);
    EXPECT_EQ(PastaTeste::Le(destino + "t.xml"), QByteArray("novo conteudo"));
    EXPECT_EQ(QDir(destino).entryList(QDir::Files | QDir::Hidden), QStringList{"t.xml"});
}

TEST(Zip, CaminhoSemArquivoNaoExtraiNadaNemFalha) {
    PastaTeste pasta;
    QStringList lista{QStringLiteral("intocada")};
    // A missing archive is not an error: the list stays as it was, but the destination folder is
    // still created.
    ExtraiArquivos(pasta.caminho(QStringLiteral("nao_existe.zip")),
                   pasta.caminho(QStringLiteral("destino")), &lista);
    EXPECT_EQ(lista, QStringList{"intocada"});
    EXPECT_TRUE(QFileInfo(pasta.caminho(QStringLiteral("destino"))).isDir());
    // An empty archive path also returns quietly without touching the list.
    ExtraiArquivos(QString(), pasta.caminho(QStringLiteral("outro")), &lista);
    EXPECT_EQ(lista, QStringList{"intocada"});
}

TEST(Zip, ArquivoQueNaoEZipFalha) {
    PastaTeste pasta;
    QString mensagem;
    // Text that is not a zip must fail with ZIP_ER_NOZIP. The message starts with the fixed
    // Portuguese sentence and quotes libzip's code number.
    const int codigo = CodigoDe(
        [&] {
            ExtraiArquivos(pasta.escreve(QStringLiteral("lixo.zip"), "isto nao e um zip"),
                           pasta.caminho(QStringLiteral("destino")));
        },
        &mensagem);
    EXPECT_EQ(codigo, ZIP_ER_NOZIP);
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral(
        "Não foi possível extrair um ou mais arquivos. Foi retornada a seguinte mensagem: "
        "Erro: 19. ")))
        << mensagem.toStdString();
}

TEST(Zip, NomesQueSaemDaPastaDeDestinoSaoRecusados) {
    PastaTeste pasta;
    const QString fora = pasta.caminho(QStringLiteral("fora.txt"));
    const QByteArray absoluto = QFile::encodeName(fora);
    // Parent references, a Windows separator, an absolute path from this machine, a drive letter
    // and a leading backslash: each could place a file outside the destination.
    const char* nomes[] = {"../fora.txt",        "sub/../../fora.txt", "..\\fora.txt",
                           absoluto.constData(), "C:/fora.txt",        "\\fora.txt"};
    for (const char* nome : nomes) {
        SCOPED_TRACE(nome);
        const QString zip = pasta.caminho(QStringLiteral("mau.zip"));
        CriaZip(zip, {{"a.txt", "seguro"}, {nome, "malicioso"}});
        const QString destino = pasta.caminho(QStringLiteral("destino"));
        QString mensagem;
        // Every such name fails with code -1 and a message naming the file.
        EXPECT_EQ(CodigoDe([&] { ExtraiArquivos(zip, destino); }, &mensagem), -1);
        EXPECT_TRUE(mensagem.contains(QStringLiteral("Erro: -1. O arquivo \"")))
            << mensagem.toStdString();
        EXPECT_FALSE(QFileInfo::exists(fora));
        // Refused whole: not even the safe entry is written.
        EXPECT_FALSE(QFileInfo::exists(destino + "/a.txt"));
        // Listing applies the same check, so a bad archive can be turned away without extracting.
        EXPECT_EQ(CodigoDe([&] { ListaArquivos(zip); }), -1);
    }

    // A folder inside the target that is a link to elsewhere does not lead out either.
    const QString destino = pasta.caminho(QStringLiteral("comLink"));
    QDir().mkpath(destino);
    QDir().mkpath(pasta.caminho(QStringLiteral("outraPasta")));
    ASSERT_TRUE(QFile::link(pasta.caminho(QStringLiteral("outraPasta")), destino + "/link"));
    const QString zip = pasta.caminho(QStringLiteral("link.zip"));
    // The entry name is harmless as text, but link/ resolves through the symbolic link to
    // outraPasta. Extraction must fail with -1 and write nothing there.
    CriaZip(zip, {{"link/x.txt", "malicioso"}});
    EXPECT_EQ(CodigoDe([&] { ExtraiArquivos(zip, destino); }), -1);
    EXPECT_FALSE(QFileInfo::exists(pasta.caminho(QStringLiteral("outraPasta/x.txt"))));
}

namespace {

// The process's peak resident memory so far.
long PicoMemoriaKiB() {
    // ru_maxrss is the peak resident size, in KiB on Linux. A difference between two readings only
    // shows how much the peak grew.
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

}  // namespace

TEST(Zip, EntradaDanificadaNaoDeixaArquivoPelaMetade) {
    // Stored entries are read in blocks; deflated ones of a sane size are inflated in one call
    // into a buffer of the size their headers declare. Damage of any kind leaves nothing
    // behind, and says what zlib's reading in blocks said; a lie that does not matter to the
    // data costs no memory.
    const QByteArray conteudo = Texto(3000, "linha ");
    // Each case says how the archive was made, how its bytes are damaged, and what code and
    // message ending extraction must give; code 0 means success.
    struct Caso {
        const char* nome;
        bool deflate;
        std::function<void(QByteArray&)> danifica;
        int codigo;
        const char* mensagem;
    };
    const std::vector<Caso> casos = {
        {"guardada, um byte trocado", false, [](QByteArray& b) { b[b.indexOf("linha 50")] = 'L'; },
         ZIP_ER_CRC, "Erro: 7. CRC error"},
        {"comprimida, um byte trocado", true,
         [](QByteArray& b) {
             // Flips bits of a byte 40 into the first entry's compressed data, so inflating fails
             // in zlib.
             const qsizetype dados = teste::InicioDadosPrimeiraEntrada(b);
             b[dados + 40] = static_cast<char>(b[dados + 40] ^ 0x55);
         },
         ZIP_ER_ZLIB, "Erro: 13. Zlib error: data error"},
        // Such a file used to be kept, shorter than declared.
        {"comprimida, cabeçalhos declaram mais do que ela tem", true,
         [&](QByteArray& b) {
             const qsizetype central = b.indexOf(QByteArray("PK\x01\x02", 4));
             // Offset 22 is the uncompressed size in the local header, which this treats as
             // starting at byte 0. central+24 is the same field in the central directory. Both
             // claim 10 bytes more than the entry inflates to.
             teste::Escreve32(b, 22, static_cast<quint32>(conteudo.size() + 10));
             teste::Escreve32(b, central + 24, static_cast<quint32>(conteudo.size() + 10));
         },
         ZIP_ER_INCONS,
         "O arquivo \"t.txt\" do pacote é menor do que o seu cabeçalho declara: o pacote está "
         "danificado."},
        // Inflating in blocks never looks at that size, and gets the entry right; read in one
        // call as declared, it would reserve gigabytes first.
        {"comprimida, cabeçalhos declaram 2 GiB comprimidos", true,
         [&](QByteArray& b) {
             const qsizetype central = b.indexOf(QByteArray("PK\x01\x02", 4));
             // Offset 18 and central+20 hold the compressed size. Both claim 0x7FFFFFFF while the
             // data stay intact, so extraction must succeed without reserving that much.
             teste::Escreve32(b, 18, 0x7FFFFFFFu);
             teste::Escreve32(b, central + 20, 0x7FFFFFFFu);
         },
         0, ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        PastaTeste pasta;
        const QString zip = pasta.caminho(QStringLiteral("dano.zip"));
        const QString origem = pasta.escreve(QStringLiteral("origem/t.txt"), conteudo);
        if (caso.deflate) {
            CompactaArquivo(zip, origem);
        } else {
            // CompactaArquivo always deflates, as the other tests show, so the stored variant is
            // made with Info-ZIP's zip -0.
            ASSERT_EQ(
                Executa(QStringLiteral("zip"), {QStringLiteral("-0"), zip, QStringLiteral("t.txt")},
                        pasta.caminho(QStringLiteral("origem")))
                    .codigo,
                0);
        }
        // Guards the premise: each case damages the entry type it names.
        ASSERT_EQ(Entradas(zip).at(0).metodo, caso.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE);
        QByteArray bytes = PastaTeste::Le(zip);
        caso.danifica(bytes);
        pasta.escreve(QStringLiteral("dano.zip"), bytes);

        const QString destino = pasta.caminho(QStringLiteral("destino/"));
        QStringList lista;
        QString mensagem;
        const long picoAntes = PicoMemoriaKiB();
        const int codigo = CodigoDe([&] { ExtraiArquivos(zip, destino, &lista); }, &mensagem);
        EXPECT_EQ(codigo, caso.codigo);
        // The peak may grow by less than 256 * 1024 KiB, which is 256 MiB. A buffer sized from the
        // 2 GiB claim would break this.
        EXPECT_LT(PicoMemoriaKiB() - picoAntes, 256 * 1024);
        // Only the harmless size lie succeeds; it must yield the original content, and the failure
        // checks are skipped.
        if (caso.codigo == 0) {
            EXPECT_EQ(PastaTeste::Le(destino + QStringLiteral("t.txt")), conteudo);
            continue;
        }
        EXPECT_TRUE(mensagem.endsWith(QString::fromUtf8(caso.mensagem))) << mensagem.toStdString();
        EXPECT_TRUE(lista.isEmpty());
        // On every failure, no file is left in the destination, partial or temporary, and the list
        // stays empty.
        EXPECT_TRUE(QDir(destino).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

TEST(Zip, FalhaAoAdicionarNaoMexeNoArquivo) {
    PastaTeste pasta;
    const QString zip = pasta.caminho(QStringLiteral("p.zip"));
    const QString a = pasta.escreve(QStringLiteral("a.xml"), "A");
    const QString outraA = pasta.escreve(QStringLiteral("outra/a.xml"), "A2");
    const QString ausente = pasta.caminho(QStringLiteral("ausente.xml"));

    QString mensagem;
    // A missing input aborts the whole call with ZIP_ER_OPEN, and no archive file is left behind,
    // not even one holding a.xml.
    EXPECT_EQ(CodigoDe([&] { CompactaArquivos(zip, {a, ausente}); }, &mensagem), ZIP_ER_OPEN);
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral(
        "Não foi possível adicionar um ou mais arquivos. Foi retornada a seguinte mensagem: "
        "Erro: 11. ")))
        << mensagem.toStdString();
    EXPECT_FALSE(QFileInfo::exists(zip));

    // Two files under one bare name would lose one of them.
    EXPECT_EQ(CodigoDe([&] { CompactaArquivos(zip, {a, outraA}); }), ZIP_ER_EXISTS);
    EXPECT_FALSE(QFileInfo::exists(zip));

    // Adding to an existing archive keeps its entries and replaces one of the same name.
    CompactaArquivo(zip, a);
    const QString b = pasta.escreve(QStringLiteral("b.xml"), "B");
    // The archive already holds a.xml; outra/a.xml replaces it in place and b.xml is added. The
    // names stay a.xml, b.xml, and the extracted a.xml holds A2.
    CompactaArquivos(zip, {outraA, b});
    EXPECT_EQ(Nomes(zip), (QStringList{"a.xml", "b.xml"}));
    QStringList lista;
    ExtraiArquivos(zip, pasta.caminho(QStringLiteral("x")), &lista);
    EXPECT_EQ(PastaTeste::Le(pasta.caminho(QStringLiteral("x/a.xml"))), QByteArray("A2"));

    // A failed addition to an existing archive keeps both earlier entries.
    EXPECT_EQ(CodigoDe([&] { CompactaArquivos(zip, {ausente}); }), ZIP_ER_OPEN);
    EXPECT_EQ(Nomes(zip), (QStringList{"a.xml", "b.xml"}));
}

TEST(Zip, ListaVaziaFazArquivoSemEntradas) {
    PastaTeste pasta;
    const QString zip = pasta.caminho(QStringLiteral("vazio.zip"));
    CompactaArquivos(zip, {});
    // 22 bytes is the size of a zip end-of-central-directory record alone, so no entries were
    // written.
    EXPECT_EQ(QFileInfo(zip).size(), 22);
    EXPECT_TRUE(Nomes(zip).isEmpty());
    QStringList lista{QStringLiteral("intocada")};
    // An archive with no entries extracts nothing and leaves the list untouched.
    ExtraiArquivos(zip, pasta.caminho(QStringLiteral("destino")), &lista);
    EXPECT_EQ(lista, QStringList{"intocada"});
}

TEST(Zip, PacoteQueDeclaraMaisQueOTetoERecusadoAntesDeGravar) {
    PastaTeste pasta;
    const QString zip = pasta.caminho(QStringLiteral("grande.zip"));
    pasta.escreve(QStringLiteral("origem/a.txt"), QByteArray(300 * 1024, 'a'));
    pasta.escreve(QStringLiteral("origem/b.txt"), QByteArray(300 * 1024, 'b'));
    // Two 300 KiB files declare 600 KiB in total.
    CompactaArquivos(zip, {pasta.caminho(QStringLiteral("origem/a.txt")),
                           pasta.caminho(QStringLiteral("origem/b.txt"))});
    const QString destino = pasta.caminho(QStringLiteral("destino/"));
    try {
        // With a 512 KiB ceiling, the 600 KiB total is refused from the headers before anything is
        // written. Without the exception, the test fails.
        ExtraiArquivos(zip, destino, nullptr, 512 * 1024);
        ADD_FAILURE() << "extraído";
    } catch (const EZipException& e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral(
            "O conteúdo do pacote passa de 512 KiB, mais do que um pacote deste tipo pode ter")))
            << e.mensagem().toStdString();
    }
    // Listing refuses it the same way, so a package can be judged before it is extracted.
    EXPECT_THROW(ListaArquivos(zip, 512 * 1024), EZipException);
    // A ceiling of exactly 600 KiB accepts the 600 KiB total, so a total equal to the limit
    // passes.
    EXPECT_EQ(ListaArquivos(zip, 600 * 1024), (QStringList{"a.txt", "b.txt"}));
    // Not even the first entry, which fits alone, was written.
    EXPECT_TRUE(QDir(destino).entryList(QDir::Files | QDir::Hidden).isEmpty());
    ExtraiArquivos(zip, destino, nullptr, 600 * 1024);
    EXPECT_EQ(QFileInfo(destino + QStringLiteral("b.txt")).size(), 300 * 1024);
}

TEST(Zip, EntradaMaiorQueOCabecalhoDeclaraNaoEGravada) {
    // A bomb: the headers promise a few bytes, the data inflate to far more.
    PastaTeste pasta;
    const QString zip = pasta.caminho(QStringLiteral("bomba.zip"));
    // 4 MiB of one repeated byte deflates to very little. The headers are then rewritten to claim
    // just 16 bytes uncompressed.
    const int real = 4 * 1024 * 1024;
    pasta.escreve(QStringLiteral("origem/z.txt"), QByteArray(real, 'z'));
    CompactaArquivo(zip, pasta.caminho(QStringLiteral("origem/z.txt")));
    QByteArray bytes = PastaTeste::Le(zip);
    const auto declara = [&](qsizetype pos) {
        // Uncompressed size, little-endian, in the local header (offset 22) and the central
        // directory entry (offset 24).
        const char pouco[4] = {16, 0, 0, 0};
        bytes.replace(pos, 4, pouco, 4);
    };
    const qsizetype local = bytes.indexOf(QByteArray("PK\x03\x04", 4));
    const qsizetype central = bytes.indexOf(QByteArray("PK\x01\x02", 4));
    // Both signatures must be found, with the central directory after the local header, or the
    // offsets below would hit the wrong bytes.
    ASSERT_GE(local, 0);
    ASSERT_GT(central, local);
    declara(local + 22);
    declara(central + 24);
    pasta.escreve(QStringLiteral("bomba.zip"), bytes);

    const QString destino = pasta.caminho(QStringLiteral("destino/"));
    QStringList lista;
    // Inflation passes the declared 16 bytes, and extraction must stop with a message naming
    // z.txt. Without the exception, the test fails.
    try {
        ExtraiArquivos(zip, destino, &lista);
        ADD_FAILURE() << "extraído";
    } catch (const EZipException& e) {
        EXPECT_TRUE(e.mensagem().contains(
            QStringLiteral("O arquivo \"z.txt\" do pacote é maior do que o seu cabeçalho declara")))
            << e.mensagem().toStdString();
    }
    EXPECT_TRUE(lista.isEmpty());
    EXPECT_TRUE(QDir(destino).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(Zip, FalhaDeGravacaoDitaEmPortuguesComOQueFazer) {
    // A file stands where the archive has a folder: libzip's words were "Can't open file:
    // Success: Not a directory".
    PastaTeste pasta;
    const QString zip = pasta.caminho(QStringLiteral("p.zip"));
    pasta.escreve(QStringLiteral("origem/a/b.txt"), "conteúdo");
    // With origem as the root, the entry is stored as a/b.txt and needs a folder a in the
    // destination.
    CompactaArquivo(zip, pasta.caminho(QStringLiteral("origem/a/b.txt")),
                    pasta.caminho(QStringLiteral("origem")));
    const QString destino = pasta.caminho(QStringLiteral("destino/"));
    // A plain file named a sits where that folder should go.
    pasta.escreve(QStringLiteral("destino/a"), "um arquivo");
    QString mensagem;
    EXPECT_NE(CodigoDe([&] { ExtraiArquivos(zip, destino, nullptr); }, &mensagem), 0);
    // The message must name the full target path and the blocking folder in Portuguese and tell
    // the user to pick another folder. libzip's raw wording, with its misleading "Success", must
    // not appear.
    EXPECT_TRUE(mensagem.contains(QStringLiteral("Não foi possível gravar o arquivo \"") + destino +
                                  QStringLiteral("a/b.txt\": a pasta \"") + destino +
                                  QStringLiteral("a\" não existe ou não é uma pasta. Escolha "
                                                 "outra pasta.")))
        << mensagem.toStdString();
    EXPECT_FALSE(mensagem.contains(QStringLiteral("Success")));
}

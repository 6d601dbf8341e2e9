// Encrypted packages: the one-file extraction of the wizard's notices and the packing of
// several files, with the temporary folder of each call gone afterwards.

#include "transmission/Criptografia.h"
#include "transmission/ExtracaoArquivo.h"
#include "transmission/Pacote.h"
#include "transmission/Zip.h"

#include "base/Arquivos.h"
#include "support/PastaTeste.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace tavro;
using tavro::teste::PastaTeste;
using tavro::teste::VariavelAmbiente;

namespace {

// Points the system temporary folder into a test folder, to see what each call leaves there.
class PacoteTeste : public ::testing::Test {
protected:
    PastaTeste pasta;
    PastaTeste temporaria;
    VariavelAmbiente tmpdir{"TMPDIR", temporaria.caminho()};

    QStringList restosTemporarios() const {
        const QString base = DiretorioTemporario();
        EXPECT_TRUE(base.startsWith(temporaria.caminho())) << base.toStdString();
        return QDir(base).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // A package holding the given files under their bare names, encrypted with `sufixo`.
    QString pacote(const QString& nome, const QStringList& arquivos, const QString& sufixo = {}) {
        const QString zip = pasta.caminho(nome + QStringLiteral(".zip"));
        CompactaArquivos(zip, arquivos);
        const QString caminho = pasta.caminho(nome);
        CriptografaArquivo(zip, caminho, sufixo);
        QFile::remove(zip);
        return caminho;
    }

    EExtracaoArquivo falhaDe(const QString& caminho) {
        try {
            ExtraiPacoteCriptografado(caminho);
        } catch (const EExtracaoArquivo& e) {
            return e;
        }
        ADD_FAILURE() << "no failure";
        return EExtracaoArquivo(QString(), -2);
    }
};

}  // namespace

TEST_F(PacoteTeste, ExtraiOPrimeiroArquivoParaAoLadoDoPacote) {
    const QString aviso = pasta.escreve(QStringLiteral("origem/Aviso.rtf"), "{\\rtf1 Atenção}");
    const QString outro = pasta.escreve(QStringLiteral("origem/Outro.rtf"), "{\\rtf1 outro}");
    QDir().mkpath(pasta.caminho(QStringLiteral("avisos")));
    const QString crtf =
        pacote(QStringLiteral("avisos/AvisoTransmissaoDados.crtf"), {aviso, outro});

    const QString resultado = ExtraiPacoteCriptografado(crtf);
    EXPECT_EQ(resultado, pasta.caminho(QStringLiteral("avisos/Aviso.rtf")));
    EXPECT_EQ(PastaTeste::Le(resultado), QByteArray("{\\rtf1 Atenção}"));
    EXPECT_EQ(QDir(pasta.caminho(QStringLiteral("avisos"))).entryList(QDir::Files),
              (QStringList{"Aviso.rtf", "AvisoTransmissaoDados.crtf"}));
    EXPECT_TRUE(restosTemporarios().isEmpty());
}

TEST_F(PacoteTeste, FalhasDaExtracaoComSeusCodigos) {
    const QString arquivo = pasta.escreve(QStringLiteral("origem/a.rtf"), "texto");
    struct Caso {
        QString pacote;
        std::int32_t codigo;
        QString detalhe;
    };
    const Caso casos[] = {
        {pacote(QStringLiteral("outraChave.crtf"), {arquivo}, QStringLiteral("x")), 88776601,
         QStringLiteral("Erro: 99887703. Chave de criptografia incorreta.")},
        {pasta.escreve(QStringLiteral("curto.crtf"), QByteArray(31, 'c')), 88776602,
         QStringLiteral("Erro: 99887702. Não foi possível verificar a chave de criptografia.")},
        {pacote(QStringLiteral("vazio.crtf"), {}), 88776603,
         QStringLiteral("Erro: -1. Nenhum arquivo foi extraído.")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        const EExtracaoArquivo e = falhaDe(caso.pacote);
        EXPECT_EQ(e.codigo(), caso.codigo);
        EXPECT_EQ(e.mensagem(),
                  QStringLiteral("Ocorreu erro tentar extrair o conteúdo do arquivo ") +
                      QFileInfo(caso.pacote).fileName() +
                      QStringLiteral(". Foi retornada a seguinte mensagem: ") + caso.detalhe);
        EXPECT_STREQ(e.nomeClasse(), "EExtracaoArquivo");
        EXPECT_TRUE(restosTemporarios().isEmpty());
    }

    // An encrypted file that is not a zip archive fails in the zip layer.
    const QString naoZip = pasta.caminho(QStringLiteral("naoZip.crtf"));
    CriptografaArquivo(arquivo, naoZip);
    const EExtracaoArquivo e = falhaDe(naoZip);
    EXPECT_EQ(e.codigo(), 88776603);
    EXPECT_TRUE(e.mensagem().contains(QStringLiteral("Erro: 19. "))) << e.mensagem().toStdString();
    EXPECT_TRUE(restosTemporarios().isEmpty());
}

TEST_F(PacoteTeste, CopiaParaAoLadoDoPacoteQueFalha) {
    const QString aviso = pasta.escreve(QStringLiteral("origem/Aviso.rtf"), "{\\rtf1}");
    const QString crtf = pacote(QStringLiteral("Aviso.crtf"), {aviso});
    // A folder under the file's name stands where the copy should go.
    QDir().mkpath(pasta.caminho(QStringLiteral("Aviso.rtf/sub")));
    const EExtracaoArquivo e = falhaDe(crtf);
    EXPECT_EQ(e.codigo(), 88776604);
    EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral(
        "Ocorreu erro tentar extrair o conteúdo do arquivo Aviso.crtf. Foi retornada a seguinte "
        "mensagem: Não foi possível copiar o arquivo de ")))
        << e.mensagem().toStdString();
    EXPECT_TRUE(e.mensagem().contains(QStringLiteral("Aviso.rtf para ") + pasta.caminho() +
                                      QStringLiteral(".Código do erro retornado pelo sistema "
                                                     "operacional: ")))
        << e.mensagem().toStdString();
    EXPECT_TRUE(restosTemporarios().isEmpty());
}

TEST_F(PacoteTeste, PacoteAusenteFalhaNaCopiaSemEmbrulho) {
    const QString ausente = pasta.caminho(QStringLiteral("ausente.crtf"));
    try {
        ExtraiPacoteCriptografado(ausente);
        ADD_FAILURE() << "no failure";
    } catch (const EExtracaoArquivo&) {
        ADD_FAILURE() << "wrapped";
    } catch (const Excecao& e) {
        EXPECT_TRUE(
            e.mensagem().startsWith(QStringLiteral("Não foi possível copiar o arquivo de ") +
                                    ausente + QStringLiteral(" para ")))
            << e.mensagem().toStdString();
        EXPECT_TRUE(e.mensagem().endsWith(
            QStringLiteral(".Código do erro retornado pelo sistema operacional: 2")))
            << e.mensagem().toStdString();
    }
    EXPECT_TRUE(restosTemporarios().isEmpty());
}

TEST_F(PacoteTeste, EmpacotaEDesempacotaPorNomesSimples) {
    const QString a = pasta.escreve(QStringLiteral("um/ME_Pasta.xml"), "<pasta/>");
    const QString b = pasta.escreve(QStringLiteral("dois/tres/ME_Item.xml"), "<item/>");
    const QString cml = pasta.caminho(QStringLiteral("Tabelas.cml"));
    EmpacotaArquivos(cml, {a, b});
    EXPECT_TRUE(restosTemporarios().isEmpty());

    // The package is the encryption of an ordinary zip archive.
    const QString zip = pasta.caminho(QStringLiteral("Tabelas.zip"));
    EXPECT_EQ(Decripta(cml, zip), QString());
    QStringList lista;
    ExtraiArquivos(zip, pasta.caminho(QStringLiteral("zip")), &lista);
    EXPECT_EQ(lista.size(), 2);

    const QString destino = pasta.caminho(QStringLiteral("destino/"));
    QStringList extraidos{QStringLiteral("antigo")};
    DesempacotaArquivos(cml, destino, &extraidos);
    EXPECT_EQ(extraidos, (QStringList{destino + "ME_Pasta.xml", destino + "ME_Item.xml"}));
    EXPECT_EQ(PastaTeste::Le(destino + "ME_Item.xml"), QByteArray("<item/>"));
    EXPECT_TRUE(restosTemporarios().isEmpty());

    EXPECT_THROW(DesempacotaArquivos(pasta.escreve(QStringLiteral("curto.cml"), "x"), destino),
                 EDecrypt);
    EXPECT_THROW(EmpacotaArquivos(cml, {pasta.caminho(QStringLiteral("ausente"))}), EZipException);
    EXPECT_TRUE(restosTemporarios().isEmpty());
}

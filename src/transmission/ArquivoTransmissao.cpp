/*
 * Builds the transmission file in two steps: the declaration is zipped into an intermediate
 * archive beside it, and that archive is encrypted into the final path. A scope guard deletes the
 * intermediate archive on every exit. Only zip and encryption exceptions are turned into the
 * user-facing Excecao; their details go to the log.
 */
#include "transmission/ArquivoTransmissao.h"

#include "base/Arquivos.h"
#include "base/Log.h"
#include "base/NomesArquivos.h"
#include "base/Servico.h"
#include "transmission/Criptografia.h"
#include "transmission/Zip.h"

#include <QFileInfo>

namespace tavro {

namespace {

// Removes the intermediate archive however the building ends.
class ZipIntermediario {
public:
    // Deleting in the constructor as well as the destructor means CompactaArquivo always starts
    // from no archive.
    explicit ZipIntermediario(QString caminho) : caminho_(std::move(caminho)) {
        // A stale archive from an interrupted run would lend its entries to the new one.
        ApagaArquivo(caminho_, false);
    }
    // Runs on the normal return and also while an Excecao is propagating, after encryption has
    // finished reading the archive.
    ~ZipIntermediario() { ApagaArquivo(caminho_, false); }
    ZipIntermediario(const ZipIntermediario&) = delete;
    ZipIntermediario& operator=(const ZipIntermediario&) = delete;
    const QString& caminho() const { return caminho_; }

private:
    QString caminho_;
};

}  // namespace

QString MensagemErroArquivoTransmissao() {
    return QStringLiteral(
               "Não foi possível gravar o arquivo para transmissão. Por favor, tente novamente. "
               "Se o problema persistir, entre em contato com a equipe de suporte do Tavro por "
               "meio da seção Fale Conosco na página do Tavro em ") +
           Servico().sitio + QLatin1Char('.');
}

QString PreparaArquivoTransmissao(const QString& arquivoDeclaracao, int codigoMunicipio, int ano,
                                  int periodo) {
    const QFileInfo declaracao(arquivoDeclaracao);
    const QString transmissao = declaracao.absolutePath() + QLatin1Char('/') +
                                NomeArquivoTransmissao(codigoMunicipio, ano, periodo);
    // The last four characters, the ".cml" extension, are replaced, so "X.cml" gives "X.zip" in
    // the same folder.
    const QString zip = transmissao.chopped(4) + QStringLiteral(".zip");
    // The old file is removed before anything is built, so if a later step throws, that path holds
    // nothing.
    if (QFileInfo::exists(transmissao)) {
        ApagaArquivo(transmissao, true);
    }
    // Declared before the try so the archive outlives both steps and is removed only when the
    // function exits.
    const ZipIntermediario intermediario(zip);
    try {
        CompactaArquivo(zip, declaracao.absoluteFilePath(), QString());
        // Must come after CompactaArquivo, since it reads the archive just written.
        CriptografaArquivo(zip, transmissao, QString());
    } catch (const EZipException& e) {
        GravaLogExcecao(
            QStringLiteral("Ocorreu erro ao tentar compactadar arquivo para transmissão."), e);
        throw Excecao(MensagemErroArquivoTransmissao());
    } catch (const EEncrypt& e) {
        GravaLogExcecao(
            QStringLiteral("Ocorreu erro ao tentar criptografar arquivo para transmissão."), e);
        throw Excecao(MensagemErroArquivoTransmissao());
    }
    return transmissao;
}

}  // namespace tavro

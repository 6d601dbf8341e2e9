/*
 * Unpacks one encrypted package inside a fresh temporary folder and leaves a single plain file
 * beside the package. The package is copied into the folder and decrypted into a zip there. The
 * zip is extracted in the same folder, and its first file is copied back next to the package. Any
 * failure after the first copy is caught by exception type and raised again as one
 * EExtracaoArquivo with a package code. The PastaProvisoria object deletes the folder when the
 * function returns or throws.
 */
#include "transmission/ExtracaoArquivo.h"

#include "base/Arquivos.h"
#include "transmission/Criptografia.h"
#include "transmission/PastaProvisoria.h"
#include "transmission/Zip.h"

#include <QFileInfo>
#include <QStringList>

#include <cerrno>

namespace tavro {

namespace {

// Copies a file; "" on success, otherwise the message with the system's error code.
QString Copia(const QString& origem, const QString& destino, const QString& pastaDestino) {
    // errno is cleared so that the code read after a failed copy comes from this copy and not from
    // an earlier call.
    errno = 0;
    if (CopiaArquivo(origem, destino, false)) {
        return QString();
    }
    const int codigo = CodigoErroCopia(origem, errno);
    return QStringLiteral(
               "Não foi possível copiar o arquivo de %1 para %2.Código do erro retornado pelo "
               "sistema operacional: %3")
        .arg(origem, pastaDestino, QString::number(codigo));
}

QString Detalhe(const ExcecaoComCodigo& e) {
    return QStringLiteral("Erro: %1. %2").arg(QString::number(e.codigo()), e.mensagem());
}

}  // namespace

QString ExtraiPacoteCriptografado(const QString& pacote) {
    const PastaProvisoria trabalho;
    const QFileInfo info(pacote);
    const QString copia = trabalho.caminho() + info.fileName();
    // This failure is thrown as a plain Excecao outside the try block, so it never gets a package
    // code.
    if (const QString falha = Copia(pacote, copia, trabalho.caminho()); !falha.isEmpty()) {
        throw Excecao(falha);
    }

    // This stays CodigoPacoteOutraFalha (0) only when the failure is a std::exception that the
    // earlier handlers do not take.
    std::int32_t codigo = CodigoPacoteOutraFalha;
    QString detalhe;
    try {
        // For example, a package "aviso.crtf" is copied to "<tmp>/aviso.crtf" and decrypted to
        // "<tmp>/aviso.zip"; completeBaseName drops only the last suffix, so "x.tar.crtf" would
        // give "x.tar.zip".
        const QString zip =
            trabalho.caminho() + QFileInfo(copia).completeBaseName() + QStringLiteral(".zip");
        DescriptografaArquivo(copia, zip, QString());
        QStringList extraidos;
        ExtraiArquivos(zip, trabalho.caminho(), &extraidos);
        // An archive with no files is raised as EZipException, so the handler below gives it
        // CodigoPacoteZip.
        if (extraidos.isEmpty()) {
            throw EZipException(QStringLiteral("Nenhum arquivo foi extraído."), -1);
        }
        const QString pastaPacote = info.absolutePath() + QLatin1Char('/');
        // Only the first extracted file is kept; any others are deleted with the temporary folder.
        const QString resultado = pastaPacote + QFileInfo(extraidos.first()).fileName();
        const QString falha = Copia(extraidos.first(), resultado, pastaPacote);
        if (!falha.isEmpty()) {
            // This is thrown inside the try block so the EExtracaoArquivo handler below keeps its
            // code and message for the outer exception.
            throw EExtracaoArquivo(falha, CodigoPacoteCopia);
        }
        return resultado;
    } catch (const EDecrypt& e) {
        // A wrong key gets its own code; every other decryption code is reported as unreadable.
        codigo =
            e.codigo() == CodigoChaveIncorreta ? CodigoPacoteChaveIncorreta : CodigoPacoteIlegivel;
        detalhe = Detalhe(e);
    } catch (const EZipException& e) {
        codigo = CodigoPacoteZip;
        detalhe = Detalhe(e);
    } catch (const EExtracaoArquivo& e) {
        codigo = e.codigo();
        detalhe = e.mensagem();
    } catch (const std::exception& e) {
        detalhe = MensagemDe(e);
    }
    // The message names only the package's file name, not its folder.
    throw EExtracaoArquivo(QStringLiteral("Ocorreu erro tentar extrair o conteúdo do arquivo %1. "
                                          "Foi retornada a seguinte mensagem: %2")
                               .arg(info.fileName(), detalhe),
                           codigo);
}

}  // namespace tavro

/*
 * Both directions go through "pacote.zip" in a fresh temporary folder, which is deleted when each
 * function ends.
 */
#include "transmission/Pacote.h"

#include "transmission/Criptografia.h"
#include "transmission/PastaProvisoria.h"
#include "transmission/Zip.h"

namespace tavro {

namespace {

QString ArquivoZip(const PastaProvisoria& pasta) {
    return pasta.caminho() + QStringLiteral("pacote.zip");
}

}  // namespace

void EmpacotaArquivos(const QString& pacote, const QStringList& arquivos) {
    const PastaProvisoria trabalho;
    const QString zip = ArquivoZip(trabalho);
    CompactaArquivos(zip, arquivos, QString());
    // Encryption starts only after compression has succeeded; a failure of either propagates
    // unchanged.
    CriptografaArquivo(zip, pacote, QString());
}

void DesempacotaArquivos(const QString& pacote, const QString& pasta, QStringList* extraidos) {
    if (extraidos != nullptr) {
        // The list is cleared first, so a failed decryption leaves it empty.
        extraidos->clear();
    }
    const PastaProvisoria trabalho;
    const QString zip = ArquivoZip(trabalho);
    DescriptografaArquivo(pacote, zip, QString());
    ExtraiArquivos(zip, pasta, extraidos);
}

}  // namespace tavro

/*
 * Builds the multipart body by appending each part to one byte array as it is added. Each part
 * opens with the boundary and its disposition line. corpo appends the closing delimiter to a copy,
 * so more parts can still be added afterwards.
 */
#include "transmission/FormularioMultipart.h"

#include "base/TextoWindows1252.h"

#include <QMimeDatabase>

namespace tavro {

namespace {

const QByteArray FimLinha = QByteArrayLiteral("\r\n");

}  // namespace

FormularioMultipart::FormularioMultipart(QByteArray fronteira) : fronteira_(std::move(fronteira)) {}

void FormularioMultipart::abreParte(const QString& nome) {
    partes_ += "--" + fronteira_ + FimLinha;
    // The disposition line is left without its line end so that adicionaArquivo can append the
    // filename parameter to it.
    partes_ += "Content-Disposition: form-data; name=\"" + ParaWindows1252(nome) + '"';
}

void FormularioMultipart::adicionaCampo(const QString& nome, const QString& valor) {
    abreParte(nome);
    // The first line end closes the disposition line; the second makes the blank line between the
    // headers and the value.
    partes_ += FimLinha + FimLinha + ParaWindows1252(valor) + FimLinha;
}

void FormularioMultipart::adicionaArquivo(const QString& nome, const QString& caminho,
                                          const QByteArray& conteudo, const QByteArray& tipo) {
    abreParte(nome);
    QByteArray arquivo = ParaWindows1252(caminho);
    arquivo.replace('"', "%22");
    partes_ += "; filename=\"" + arquivo + '"' + FimLinha;
    partes_ += "Content-Type: " + tipo + FimLinha + FimLinha;
    partes_ += conteudo;
    partes_ += FimLinha;
}

QByteArray FormularioMultipart::corpo() const {
    // No line end follows the closing delimiter.
    return partes_ + "--" + fronteira_ + "--";
}

QByteArray FormularioMultipart::tipoConteudo() const {
    return "multipart/form-data; boundary=" + fronteira_;
}

QByteArray FronteiraMultipart(const QDateTime& momento) {
    // The format has 15 digits, so the boundary is always 23 bytes. "hh" gives 00 to 23 because
    // the format has no AM/PM marker.
    return "--------" + momento.toString(QStringLiteral("MMddyyhhmmsszzz")).toLatin1();
}

QByteArray TipoMimeArquivo(const QString& caminho) {
    // Only the extension is matched; the file is not read, so the path need not exist.
    const QMimeType tipo = QMimeDatabase().mimeTypeForFile(caminho, QMimeDatabase::MatchExtension);
    if (!tipo.isValid() || tipo.isDefault()) {
        return QByteArrayLiteral("application/octet-stream");
    }
    return tipo.name().toLatin1();
}

}  // namespace tavro

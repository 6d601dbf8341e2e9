#pragma once
// The multipart/form-data body of an upload request, written byte for byte as the service reads
// it (a generic multipart writer would add headers of its own):
//
//     "--" boundary CR LF
//     Content-Disposition: form-data; name="<field>" CR LF
//     CR LF
//     <value> CR LF
//     ... one such part per field, in the order added; a file part adds
//     "; filename="<path>"" to its disposition line and a "Content-Type: <type>" line ...
//     "--" boundary "--"
//
// The boundary is eight hyphens and the local time as month, day, two-digit year, hour, minute,
// second and millisecond (15 digits). Values and file names are single-byte Windows-1252 text,
// without any further encoding.

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace tavro {

class FormularioMultipart {
public:
    explicit FormularioMultipart(QByteArray fronteira);

    void adicionaCampo(const QString& nome, const QString& valor);
    // `caminho` goes into the filename parameter as it is given (a double quote, which would end
    // the parameter, is written as %22).
    void adicionaArquivo(const QString& nome, const QString& caminho, const QByteArray& conteudo,
                         const QByteArray& tipo);

    // The whole body, closing delimiter included.
    QByteArray corpo() const;
    // The request's Content-Type header value: "multipart/form-data; boundary=" + boundary.
    QByteArray tipoConteudo() const;
    const QByteArray& fronteira() const { return fronteira_; }

private:
    void abreParte(const QString& nome);

    QByteArray fronteira_;
    QByteArray partes_;
};

// "--------" + MMddyyhhmmsszzz of `momento`.
QByteArray FronteiraMultipart(const QDateTime& momento);
// The MIME type the platform gives the file's extension; "application/octet-stream" when it
// knows none.
QByteArray TipoMimeArquivo(const QString& caminho);

}  // namespace tavro

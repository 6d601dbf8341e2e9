#pragma once
// Writes a file under a temporary name beside its final one and renames it into place only
// when everything was written: a failure half-way never leaves a partial file under the final
// name, and a file already there stays as it was until the new one replaces it.
//
// Unlike QSaveFile it does not force the data to disk: the files written this way (decrypted
// packages, unpacked tables, encrypted archives) can always be made again, and a forced flush
// of every unpacked table would slow each start.

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>

namespace tavro {

class GravacaoProvisoria {
public:
    explicit GravacaoProvisoria(QString destino);
    // Removes the temporary file unless conclui() succeeded.
    ~GravacaoProvisoria();
    GravacaoProvisoria(const GravacaoProvisoria&) = delete;
    GravacaoProvisoria& operator=(const GravacaoProvisoria&) = delete;

    // Creates the temporary file. False when it cannot be created (missing or read-only
    // folder) or the final name is a folder.
    bool abre();
    bool grava(const char* dados, qint64 tamanho);
    // Closes the temporary file, with the given modification time if valid, and renames it over
    // the final name.
    bool conclui(const QDateTime& modificacao = QDateTime());
    // Drops what was written.
    void descarta();
    // The reason of the last failure.
    QString erro() const { return erro_; }

private:
    QString destino_;
    QFile arquivo_;
    QString erro_;
};

}  // namespace tavro

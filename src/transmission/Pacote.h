#pragma once
// Encrypted packages of files: a zip archive of the files, encrypted as a whole with the empty
// key suffix. The metadata tables and the inhibited critiques travel this way.

#include <QString>
#include <QStringList>

namespace tavro {

// Zips the files under their bare names into a temporary archive and encrypts it into
// `pacote` (created or replaced). Raises EZipException or EEncrypt; the temporary archive is
// removed in every case.
void EmpacotaArquivos(const QString& pacote, const QStringList& arquivos);

// Decrypts `pacote` into a temporary archive and extracts it into `pasta` (created when
// missing, existing files replaced). `extraidos`, if given, is cleared and receives the
// extracted files in archive order. Raises EDecrypt or EZipException; the temporary archive is
// removed in every case.
void DesempacotaArquivos(const QString& pacote, const QString& pasta,
                         QStringList* extraidos = nullptr);

}  // namespace tavro

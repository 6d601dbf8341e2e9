#pragma once
// The zip layer every package goes through: ordinary zip archives with deflated entries
// (level 9), no zip encryption, comments or spanning.
//
// Entry names use "/" between folders. An archive made without a root folder stores each file
// under its bare file name; with a root folder, under its path relative to that folder (a file
// outside it falls back to its bare name). There is no archive attribute here: every named
// file is added.
//
// Extraction never writes outside the target folder: an archive holding an absolute name or a
// name that climbs out with ".." is refused whole before anything is written ("\" counts as a
// folder separator, as archives made on Windows may use it), and no file is written through a
// folder of the target that links to elsewhere. Each file is written under a
// temporary name and renamed into place when complete, replacing an existing file.

#include "base/Excecao.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace tavro {

// A failure of the zip layer; the code is libzip's error code (ZIP_ER_*), or -1.
class EZipException : public ExcecaoComCodigo {
public:
    using ExcecaoComCodigo::ExcecaoComCodigo;
    const char* nomeClasse() const override { return "EZipException"; }
};

// CompactaArquivos with a one-file list.
void CompactaArquivo(const QString& arquivoZip, const QString& arquivo,
                     const QString& pastaRaiz = QString());
// Adds the files to the archive, creating it when missing; an entry of the same name already
// in the archive is replaced, other entries stay. All or nothing: when one file cannot be
// added (missing, unreadable, or a second file under the same entry name) the archive is left
// as it was and EZipException "Não foi possível adicionar um ou mais arquivos. ..." is raised.
// An empty list on a missing archive makes an archive without entries.
void CompactaArquivos(const QString& arquivoZip, const QStringList& arquivos,
                      const QString& pastaRaiz = QString());
// Extracts every entry into `pasta` (created with its parents), recreating the stored folders
// and replacing existing files. An empty path, or one that names no file, extracts nothing and
// is no failure. When at least one file was extracted, `extraidos` (if given) is cleared and
// receives the extracted files (folder + stored name) in archive order; folder entries are
// not listed. Raises EZipException "Não foi possível extrair um ou mais arquivos. ..." when
// the archive cannot be read, is refused as unsafe, or not every file could be extracted.
// A package is refused before anything is written when the sizes its entries declare add up
// to more than `limiteTotal`, and an entry whose content turns out larger (or smaller) than its
// header declares is not kept (its partial file removed): a small damaged or hostile archive
// cannot fill the disk.
inline constexpr std::int64_t LimitePacoteMetadados = std::int64_t{256} << 20;
inline constexpr std::int64_t LimitePacoteDeclaracao = std::int64_t{1} << 30;
// With `somente`, only the files of those stored names are extracted (the checks before writing
// still cover the whole package).
void ExtraiArquivos(const QString& arquivoZip, const QString& pasta,
                    QStringList* extraidos = nullptr,
                    std::int64_t limiteTotal = LimitePacoteDeclaracao,
                    const QStringList* somente = nullptr);
// The stored names of the files (not folders) of an archive, in archive order, as ExtraiArquivos
// would write them below its folder, after the same checks it makes before writing anything
// (names, declared total), which raise the same EZipException. Nothing is inflated.
QStringList ListaArquivos(const QString& arquivoZip,
                          std::int64_t limiteTotal = LimitePacoteDeclaracao);

}  // namespace tavro

#pragma once
// Temporary folders and file helpers. They report failure by their result ("" or false) and
// never show messages; ArquivoRequerido and ApagaArquivo only log, and TamanhoArquivo raises.
// Folder paths returned end with "/".

#include <QString>

#include <cstdint>
#include <functional>

namespace tavro {

// A random number in 0 ... 2 147 483 646, for temporary names.
using GeradorAleatorio = std::function<std::uint32_t()>;
std::uint32_t NumeroAleatorio();

// The system temporary folder + the executable name without extension, created when missing;
// "" when it cannot be created.
QString DiretorioTemporario();
// In `pasta` (or DiretorioTemporario() when ""), the path of the first "TMP<n>" that does not
// exist yet.
QString NomeArquivoTemporario(const QString& pasta,
                              const GeradorAleatorio& gerador = NumeroAleatorio);
// A fresh folder "TMP<n>/" inside DiretorioTemporario(), created; "" when it cannot be created.
QString CriaDiretorioTemporario(const GeradorAleatorio& gerador = NumeroAleatorio);
// The same inside `base`; `tentado` receives the path tried last (for messages).
QString CriaDiretorioTemporarioEm(const QString& base, QString* tentado = nullptr,
                                  const GeradorAleatorio& gerador = NumeroAleatorio);
// Deletes the folder with everything inside it; failures on single entries are ignored.
void ApagaDiretorio(const QString& pasta);
// Copies a file and gives the copy the source's modification time with seconds and
// milliseconds set to zero. The copy is written beside the target and renamed over it, so a
// failed copy leaves a previous target as it was. False when the copy fails (or the target
// exists and `falhaSeExiste` is set); `erro`, when given, then receives the reason.
bool CopiaArquivo(const QString& origem, const QString& destino, bool falhaSeExiste,
                  QString* erro = nullptr);
// The system's reason for a failed CopiaArquivo as a number for messages: ENOENT when the
// source is not a file, otherwise `errnoDaCopia` (errno right after the copy), EIO when 0.
int CodigoErroCopia(const QString& origem, int errnoDaCopia);
// Raises Excecao "Não foi possível obter o tamanho do arquivo." when the file does not exist.
std::int64_t TamanhoArquivo(const QString& caminho);
// True when the file exists; otherwise logs "Arquivo requerido inexistente: "<path>"".
bool ArquivoRequerido(const QString& caminho);
// Deletes the file; with `informa`, a failure is logged. Returns whether it was deleted.
bool ApagaArquivo(const QString& caminho, bool informa);

}  // namespace tavro

#pragma once
// The one plain file carried by an encrypted package (the transmission wizard's notices).

#include "base/Excecao.h"

#include <QString>

#include <cstdint>

namespace tavro {

// A failure while decrypting or unpacking a package, or while copying its file out; the
// message names the package's file name and gives the inner failure.
class EExtracaoArquivo : public ExcecaoComCodigo {
public:
    using ExcecaoComCodigo::ExcecaoComCodigo;
    const char* nomeClasse() const override { return "EExtracaoArquivo"; }
};

inline constexpr std::int32_t CodigoPacoteChaveIncorreta = 88776601;
inline constexpr std::int32_t CodigoPacoteIlegivel = 88776602;
inline constexpr std::int32_t CodigoPacoteZip = 88776603;
inline constexpr std::int32_t CodigoPacoteCopia = 88776604;
inline constexpr std::int32_t CodigoPacoteOutraFalha = 0;

// Copies the package into a fresh temporary folder, decrypts it (empty key suffix), extracts
// it there and copies the first extracted file beside the package; returns that copy's path.
// The temporary folder is removed in every case, so only the returned file stays behind.
// Raises Excecao when the temporary folder cannot be made or the package cannot be copied
// into it; EExtracaoArquivo for any later failure (codes above: wrong key; any other
// decryption failure; a zip failure, including an archive with no files; the copy out; any
// other failure).
QString ExtraiPacoteCriptografado(const QString& pacote);

}  // namespace tavro

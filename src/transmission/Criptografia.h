#pragma once
// The encrypted file format and the encrypted text form, read and written to the byte as the
// service's own tools make and read them.
//
// File: a 32-byte key check (the file key itself, chained-encrypted from the chain start
// value) followed by the plain bytes chained-encrypted in runs of 1025 bytes, the chain
// carried from run to run and restarted from the chain start value after the key check. The
// encrypted file is exactly 32 bytes longer than the plain one; there is no length field,
// padding or checksum. The file key is the SHA-1 of the pass phrase + key suffix (as
// Windows-1252 bytes) followed by twelve 0xFF bytes; the chain start value is the Blowfish
// encryption of eight 0xFF bytes under the key in use.
//
// Text: Base64 of the 8-bit cipher-feedback encryption of pass phrase + text under the SHA-1
// of the pass phrase (a 160-bit key).
//
// Every caller passes an empty key suffix. The key is set up once per file, and the file is
// processed in a bounded buffer, never read whole. Targets are written under a temporary name
// and take their final name only when complete: a failed call leaves no partial target (and
// leaves an older file of that name untouched).

#include "base/Excecao.h"

#include <QString>

#include <cstdint>

namespace tavro {

// CriptografaArquivo's failures.
class EEncrypt : public ExcecaoComCodigo {
public:
    using ExcecaoComCodigo::ExcecaoComCodigo;
    const char* nomeClasse() const override { return "EEncrypt"; }
};

// DescriptografaArquivo's failures.
class EDecrypt : public ExcecaoComCodigo {
public:
    using ExcecaoComCodigo::ExcecaoComCodigo;
    const char* nomeClasse() const override { return "EDecrypt"; }
};

inline constexpr std::int32_t CodigoEntradaInacessivel = 88776601;
inline constexpr std::int32_t CodigoSaidaInacessivel = 88776602;
inline constexpr std::int32_t CodigoFalhaCriptografia = 88776603;

inline constexpr std::int32_t CodigoArquivoInacessivel = 99887701;
inline constexpr std::int32_t CodigoChaveIlegivel = 99887702;
inline constexpr std::int32_t CodigoChaveIncorreta = 99887703;
inline constexpr std::int32_t CodigoDestinoInacessivel = 99887704;
inline constexpr std::int32_t CodigoFalhaDescriptografia = 99887705;

// Creates or replaces `destino` with the encryption of `origem`. Raises EEncrypt.
void CriptografaArquivo(const QString& origem, const QString& destino,
                        const QString& sufixoChave = QString());
// Creates or replaces `destino` with the decryption of `origem`; `destino` is not touched
// unless the key check passes. Raises EDecrypt.
void DescriptografaArquivo(const QString& origem, const QString& destino,
                           const QString& sufixoChave = QString());
// DescriptografaArquivo with the empty suffix, reporting by its result: "" on success,
// otherwise the reason ("Decripta: ...").
QString Decripta(const QString& origem, const QString& destino);

QString CriptografaTexto(const QString& texto);
// The empty text gives the empty text. Raises Excecao "Base64: Incorrect string format" when
// the length is not a multiple of 4 or the text is not Base64. A text that does not decrypt to
// something beginning with the pass phrase is returned decrypted as it is.
QString DescriptografaTexto(const QString& texto);

}  // namespace tavro

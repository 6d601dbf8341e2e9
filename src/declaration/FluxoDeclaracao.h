#pragma once
// The user-level operations on declarations, free of windows: building a new declaration's
// tree, choosing its municipality, saving, and opening a file with its year, period and
// version checks. Questions and messages go through InteracaoUsuario.
//
// Opening reads into a fresh Declaracao and hands it over only when the whole read succeeded,
// so a bad file never leaves the open declaration half-replaced.

#include "declaration/ArquivoDeclaracao.h"
#include "declaration/Declaracao.h"

#include <QString>

#include <memory>

namespace tavro {

inline const QString PerguntaImportaVeska = QStringLiteral(
    "Caso o município já tenha declarado o VESKA é possível importar as informações de receita "
    "do arquivo salvo. \rDeseja importar os dados de receita do VESKA agora?");

// Builds the tree of a declaration: the base nodes (with "Administração Indireta" when
// `comIndireta`), the direct folders after node 1, the "A" folders at the end, the edit
// notifications (an edit sets DadosAlterados) and the consolidated folders loaded.
void ConstroiArvore(Declaracao& declaracao, bool comIndireta);
// Opens (reads, unless already read) the folder-structure tables every tree is built from.
// Raises Excecao when one cannot be read.
void AbreTabelasEstrutura(TdtmClassesCDS& classes);

// The questions and the building that follow the choice of a municipality in the chooser
// (the state is already loaded with CarregaMunicipios), ending with the offer to import the
// revenue of the other system's file (PerguntaImportaVeska). False when the user declined:
// nothing was built. `pastaArquivos` is where declaration files live.
bool EscolheMunicipio(Declaracao& declaracao, int codigoMunicipio, const QString& pastaArquivos);

// Writes the declaration to <pastaArquivos>M<code>.xml when it has unsaved changes, with the
// status text, then shows `mensagemFinal`. Returns whether DadosAlterados ended cleared; a
// failed write is reported and leaves the flag set and the previous file intact. A file there
// written by another version of the program is first kept beside it (GuardaVersaoAnterior),
// and the final message says where.
bool SalvaDeclaracao(Declaracao& declaracao, const QString& pastaArquivos,
                     const QString& textoStatus, const QString& mensagemFinal);

// Opens `caminho`. On success `atual` holds the file's declaration and true is returned; a file
// of another year or period, of a newer major version of the program, or one that breaks the
// reading rules, is refused with a message and `atual` is left as it was. What the read rounded
// or dropped is written to the log and shown in one notice.
bool AbreDeclaracao(std::unique_ptr<Declaracao>& atual, Metadados& metadados,
                    const QString& caminho, const QString& pastaArquivos);

// Whether `versaoArquivo` (major.minor.release) has a higher major number than the running
// program: such a file may hold what this version cannot read, so it is never converted down.
bool VersaoMaisNova(const QString& versaoArquivo);

// Before `arquivo` is replaced: when it is a declaration of `codigoMunicipio` written by another
// version of the program, a copy of it as it stands is kept beside it, named
// "<name>-versao-<x.y.z>.xml" (with
// "-2", "-3"... when that name is taken, so no earlier copy is lost), written atomically.
// Returns the copy's path, or "" when no copy was needed; raises Excecao when the copy cannot
// be written (the caller must then not replace the file).
struct CopiaVersaoAnterior {
    QString caminho;
    QString versao;
};
CopiaVersaoAnterior GuardaVersaoAnterior(const QString& arquivo, int codigoMunicipio);

}  // namespace tavro

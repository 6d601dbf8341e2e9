#pragma once
// Rules of the two responsible persons (revenue and expense) of the general data.
//
// Each responsible has either a CPF or a CNPJ: filling one clears the other. A responsible
// whose fields are all blank may be filled by copying the other one.

#include "declaration/DadosGerais.h"

#include <QString>

namespace tavro {

inline const QString TextoCPFInvalido = QStringLiteral("CPF inválido.");
inline const QString TextoCNPJInvalido = QStringLiteral("CNPJ inválido.");
inline const QString PerguntaCopiaDaDespesa =
    QStringLiteral("Deseja copiar os dados do responsável pela despesa?");
inline const QString PerguntaCopiaDaReceita =
    QStringLiteral("Deseja copiar os dados do responsável pela receita?");

// Every field blank (spaces count as blank).
bool ResponsavelVazio(const Responsavel& r);
// Whether switching to `destino`'s tab offers to copy `origem`: destino blank, origem not.
bool OfereceCopia(const Responsavel& destino, const Responsavel& origem);
// Nome, CPF, CNPJ, Telefone and E-mail.
void CopiaResponsavel(Responsavel& destino, const Responsavel& origem);

// Store the typed value; a non-blank one clears the other identifier. Return whether the
// other identifier was cleared (the window then clears its field).
bool DefineCPF(Responsavel& r, const QString& cpf);
bool DefineCNPJ(Responsavel& r, const QString& cnpj);

// A blank identifier is accepted (the critiques ask for it); a filled one must pass its check.
bool CPFAceito(const QString& cpf);
bool CNPJAceito(const QString& cnpj);

}  // namespace tavro

/*
 * Rules for a Responsavel's fields: blankness tests, the copy offer between the two responsibles,
 * the copy itself, CPF and CNPJ setters that keep at most one identifier filled, and acceptance
 * checks that let a blank identifier pass.
 */
#include "shell/principal/Responsaveis.h"

#include "base/Documentos.h"

namespace tavro {

bool ResponsavelVazio(const Responsavel& r) {
    return Vazio(r.nome) && Vazio(r.cpf) && Vazio(r.cnpj) && Vazio(r.telefone) && Vazio(r.email);
}

bool OfereceCopia(const Responsavel& destino, const Responsavel& origem) {
    return ResponsavelVazio(destino) && !ResponsavelVazio(origem);
}

void CopiaResponsavel(Responsavel& destino, const Responsavel& origem) {
    destino.nome = origem.nome;
    destino.cpf = origem.cpf;
    destino.cnpj = origem.cnpj;
    destino.telefone = origem.telefone;
    destino.email = origem.email;
}

bool DefineCPF(Responsavel& r, const QString& cpf) {
    r.cpf = cpf;
    // The other identifier is cleared whenever it holds any character, even only spaces; a blank
    // new value leaves it untouched and returns false.
    if (Vazio(cpf) || r.cnpj.isEmpty()) {
        return false;
    }
    r.cnpj.clear();
    return true;
}

bool DefineCNPJ(Responsavel& r, const QString& cnpj) {
    r.cnpj = cnpj;
    if (Vazio(cnpj) || r.cpf.isEmpty()) {
        return false;
    }
    r.cpf.clear();
    return true;
}

bool CPFAceito(const QString& cpf) {
    return Vazio(cpf) || ValidaCPF(cpf);
}

bool CNPJAceito(const QString& cnpj) {
    return Vazio(cnpj) || ValidaCNPJ(cnpj);
}

}  // namespace tavro

/*
 * Shared logic of the two save prompts, which differ only in the question text.
 */
#include "shell/principal/ConfirmaSalvar.h"

#include "base/InteracaoUsuario.h"

namespace tavro {

namespace {

bool PerguntaSalvar(const Declaracao& declaracao, const QString& pergunta,
                    const FuncaoSalvar& salvar) {
    // Nothing unsaved means no question and permission granted.
    if (!declaracao.dadosAlterados()) {
        return true;
    }
    switch (
        Interacao().pergunta(pergunta, Botoes::SimNaoCancelar, Icone::Pergunta, Resposta::Sim)) {
        case Resposta::Nao:
            return true;
        case Resposta::Sim:
            if (salvar) {
                // The save's own return value is ignored; success is judged by the flag it must
                // clear. With no save installed the flag stays set and the answer is false.
                salvar();
            }
            return !declaracao.dadosAlterados();
        // "Cancelar", and any other answer, keeps the declaration and the window.
        default:
            return false;
    }
}

}  // namespace

bool ConfirmaDescarte(const Declaracao& declaracao, const FuncaoSalvar& salvar) {
    return PerguntaSalvar(declaracao, PerguntaDescarte, salvar);
}

bool ConfirmaEncerramento(const Declaracao& declaracao, const FuncaoSalvar& salvar) {
    return PerguntaSalvar(declaracao, PerguntaEncerramento, salvar);
}

}  // namespace tavro

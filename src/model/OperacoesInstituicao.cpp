/*
 * Carries out the institution operations on the tree and list held by a ContextoInstituicoes.
 * Adding loops on the dialog until the name is free, then InsereInstituicao places the node at the
 * demonstrative node's position, appends it to the list and loads its "I" folders with view
 * updates held. Editing copies the dialog's data into the existing node. Deleting removes the
 * institution from the list, then detaches or removes its branch. Every path that succeeds ends by
 * selecting a node and calling Marca.
 */
#include "model/OperacoesInstituicao.h"

#include "base/InteracaoUsuario.h"

namespace tavro {

namespace {

// marcaAlteracao may be empty, and calling an empty std::function would throw.
void Marca(const ContextoInstituicoes& contexto) {
    if (contexto.marcaAlteracao) {
        contexto.marcaAlteracao();
    }
}

// Runs `passo` with the tree's view updates held, switching them back on (one rebuild) even
// when the step fails.
template <typename F>
void SemAtualizarVisao(TArvore& arvore, F&& passo) {
    arvore.defineAtualizacaoAutomatica(false);
    try {
        passo();
    } catch (...) {
        arvore.defineAtualizacaoAutomatica(true);
        throw;
    }
    arvore.defineAtualizacaoAutomatica(true);
}

}  // namespace

TInstituicao* InsereInstituicao(const ContextoInstituicoes& contexto,
                                std::unique_ptr<TInstituicao> instituicao) {
    TArvore& arvore = contexto.arvore;
    if (!arvore.temNodoIndireta() || !instituicao) {
        return nullptr;
    }
    // The raw pointer is taken before ownership moves into the tree. It is reset to null when
    // insere reports a negative position.
    TInstituicao* nova = instituicao.get();
    SemAtualizarVisao(arvore, [&] {
        const int posicao = arvore.insere(arvore.posicaoDemonstrativo(), std::move(instituicao));
        if (posicao < 0) {
            nova = nullptr;
            return;
        }
        contexto.lista.adiciona(nova);
        // Folders are loaded after the list append, at the position where the institution landed.
        arvore.carregaPastas(QStringLiteral("I"), posicao);
        // Installed after loading so that the newly created folders receive the edit notification.
        if (contexto.notificacaoPasta) {
            arvore.instalaNotificacoes(contexto.notificacaoPasta);
        }
    });
    return nova;
}

TInstituicao* AdicionaInstituicao(const ContextoInstituicoes& contexto,
                                  FonteDadosInstituicao& fonte) {
    if (!contexto.arvore.temNodoIndireta()) {
        return nullptr;
    }
    // Holds the last entry, so the dialog reopens with what the user typed after a repeated-name
    // message.
    std::unique_ptr<TInstituicao> tentativa;
    for (;;) {
        std::unique_ptr<TInstituicao> nova =
            fonte.pedeDados(TituloNovaInstituicao, tentativa.get());
        if (!nova) {
            return nullptr;
        }
        if (contexto.lista.localizaPorNome(nova->nome()) < 0) {
            tentativa = std::move(nova);
            break;
        }
        Interacao().informacao(MensagemInstituicaoRepetida);
        tentativa = std::move(nova);  // the dialog opens again with what was typed
    }
    TInstituicao* inserida = nullptr;
    {
        // The status stays shown while the code is assigned and the folders load, and closes
        // before selection.
        StatusAberto status(StatusInicializandoPlanilhas);
        // The code is assigned only once the name has been accepted.
        tentativa->defineCodigo(contexto.lista.proximoCodigo());
        inserida = InsereInstituicao(contexto, std::move(tentativa));
    }
    if (inserida) {
        contexto.arvore.seleciona(inserida);
        Marca(contexto);
    }
    return inserida;
}

bool EditaInstituicao(const ContextoInstituicoes& contexto, FonteDadosInstituicao& fonte,
                      TInstituicao& instituicao, const TNodo* selecionadoAntes) {
    // The institution's own list position, so that a name match at that position counts as no
    // conflict.
    const int posicao = contexto.lista.posicao(&instituicao);
    std::unique_ptr<TInstituicao> dados;
    for (;;) {
        dados = fonte.pedeDados(TituloEditaInstituicao, &instituicao);
        if (!dados) {
            return false;
        }
        const int outra = contexto.lista.localizaPorNome(dados->nome());
        if (outra < 0 || outra == posicao) {
            break;
        }
        Interacao().informacao(MensagemInstituicaoRepetida);
    }
    // The dialog returns code 0 and its own kind; the institution's originals are restored before
    // copying.
    dados->defineCodigo(instituicao.codigo());
    dados->defineTipoInstituicao(instituicao.tipoInstituicao());
    instituicao.atribui(*dados);
    contexto.lista.notificaAlteracao();
    TArvore& arvore = contexto.arvore;
    arvore.atualizaVisao();
    // Selecting the indirect node first makes the final selection a real change, even when the
    // same node was already selected.
    arvore.seleciona(arvore.nodo(arvore.posicaoIndireta()));
    arvore.seleciona(selecionadoAntes ? selecionadoAntes : &instituicao);
    Marca(contexto);
    return true;
}

bool ExcluiInstituicao(const ContextoInstituicoes& contexto, TInstituicao& instituicao) {
    if (!Interacao().confirma(PerguntaExcluiInstituicao)) {
        return false;
    }
    TArvore& arvore = contexto.arvore;
    // The list entry is removed while `instituicao` is still alive. After remove or destaca, the
    // reference must not be used.
    contexto.lista.exclui(contexto.lista.posicao(&instituicao));
    const int posicao = arvore.posicao(&instituicao);
    // With guardaRamo, the whole branch is detached and handed over for undo; without it, the
    // branch is removed and freed.
    if (posicao >= 0 && contexto.guardaRamo) {
        contexto.guardaRamo(arvore.destaca(posicao));
    } else if (posicao >= 0) {
        arvore.remove(posicao);
    }
    // The deleted node can no longer be selected, so the selection moves to "Administração
    // Indireta".
    arvore.seleciona(arvore.nodo(arvore.posicaoIndireta()));
    Marca(contexto);
    return true;
}

}  // namespace tavro

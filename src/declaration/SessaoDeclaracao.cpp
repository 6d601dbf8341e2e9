#include "declaration/SessaoDeclaracao.h"

#include "declaration/FluxoDeclaracao.h"

#include <utility>

namespace tavro {

SessaoDeclaracao::SessaoDeclaracao(Metadados& metadados, QObject* parent)
    : QObject(parent), metadados_(metadados), atual_(std::make_unique<Declaracao>(metadados)) {
    atual_->reiniciaHistorico();
}

SessaoDeclaracao::~SessaoDeclaracao() = default;

void SessaoDeclaracao::nova() {
    troca(std::make_unique<Declaracao>(metadados_));
}

bool SessaoDeclaracao::abre(const QString& caminho, const QString& pastaArquivos) {
    // An empty holder: AbreDeclaracao fills it only on success, and the current declaration
    // stays alive until the observers have moved to the new one.
    std::unique_ptr<Declaracao> lida;
    if (!AbreDeclaracao(lida, metadados_, caminho, pastaArquivos) || !lida) {
        return false;
    }
    troca(std::move(lida));
    return true;
}

void SessaoDeclaracao::troca(std::unique_ptr<Declaracao> nova) {
    if (!nova) {
        return;
    }
    // An opened or new declaration starts with an empty undo history.
    nova->reiniciaHistorico();
    std::unique_ptr<Declaracao> anterior = std::exchange(atual_, std::move(nova));
    Q_EMIT trocada(*anterior);
}

}  // namespace tavro

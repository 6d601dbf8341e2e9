#include "shell/ui/PilhaDesfazer.h"

#include "declaration/Declaracao.h"

#include <QAction>
#include <QKeySequence>
#include <QUndoCommand>

#include <utility>

namespace tavro {

// One step of the history; moving it moves the declaration.
class ComandoPasso : public QUndoCommand {
public:
    ComandoPasso(PilhaDesfazer& dono, const QString& nome) : QUndoCommand(nome), dono_(dono) {}
    void undo() override {
        if (!dono_.reconstruindo_ && dono_.declaracao_) {
            dono_.declaracao_->desfaz();
        }
    }
    void redo() override {
        if (!dono_.reconstruindo_ && dono_.declaracao_) {
            dono_.declaracao_->refaz();
        }
    }

private:
    PilhaDesfazer& dono_;
};

PilhaDesfazer::PilhaDesfazer(QObject* dono) : QObject(dono) {
    desfazer_ = new QAction(QStringLiteral("Desfazer"), dono);
    desfazer_->setObjectName(QStringLiteral("actDesfazer"));
    desfazer_->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    desfazer_->setIconText(QStringLiteral("Desfazer"));
    refazer_ = new QAction(QStringLiteral("Refazer"), dono);
    refazer_->setObjectName(QStringLiteral("actRefazer"));
    refazer_->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))});
    refazer_->setIconText(QStringLiteral("Refazer"));
    connect(desfazer_, &QAction::triggered, this, &PilhaDesfazer::desfaz);
    connect(refazer_, &QAction::triggered, this, &PilhaDesfazer::refaz);
    // As many as the history keeps, so that a step pushed at the limit drops the oldest in both.
    pilha_.setUndoLimit(Historico::LimitePassos);
    connect(&pilha_, &QUndoStack::indexChanged, this, &PilhaDesfazer::atualizaTextos);
    connect(&pilha_, &QUndoStack::undoTextChanged, this, &PilhaDesfazer::atualizaTextos);
    connect(&pilha_, &QUndoStack::redoTextChanged, this, &PilhaDesfazer::atualizaTextos);
    atualizaTextos();
}

void PilhaDesfazer::vincula(Declaracao& declaracao) {
    disconnect(conexao_);
    declaracao_ = &declaracao;
    conexao_ = connect(&declaracao, &Declaracao::historicoMudou, this, [this] {
        if (!movendo_) {
            sincroniza();
        }
    });
    sincroniza();
}

bool PilhaDesfazer::acompanhaUltimo() {
    // Typing adds one step after the applied ones (the undone ones dropped, the oldest too at
    // the limit) or joins the last one: one proxy pushed, not the whole stack rebuilt for every
    // keystroke. Anything else, or a stack that does not come out equal, is rebuilt.
    const Historico& h = declaracao_->historico();
    const int n = h.quantidade();
    const std::uint64_t vistos = std::exchange(empilhadosVistos_, h.empilhados());
    if (n == 0 || h.indice() != n) {
        return false;
    }
    if (h.empilhados() == vistos) {
        return pilha_.count() == n && pilha_.index() == n;  // joined: the same name
    }
    const bool cabe =
        pilha_.index() + 1 == n || (pilha_.index() == n && n == Historico::LimitePassos);
    if (h.empilhados() != vistos + 1 || !cabe) {
        return false;
    }
    reconstruindo_ = true;
    pilha_.push(new ComandoPasso(*this, h.passo(n - 1).nome));
    reconstruindo_ = false;
    return pilha_.count() == n && pilha_.index() == n;
}

void PilhaDesfazer::sincroniza() {
    if (declaracao_ && acompanhaUltimo()) {
        atualizaTextos();
        return;
    }
    reconstruindo_ = true;
    pilha_.clear();
    if (declaracao_) {
        const Historico& h = declaracao_->historico();
        for (int i = 0; i < h.quantidade(); ++i) {
            pilha_.push(new ComandoPasso(*this, h.passo(i).nome));
        }
        pilha_.setIndex(h.indice());
    }
    reconstruindo_ = false;
    atualizaTextos();
}

void PilhaDesfazer::desfaz() {
    move(true);
}

void PilhaDesfazer::refaz() {
    move(false);
}

void PilhaDesfazer::move(bool paraTras) {
    if (antes_) {
        antes_();
    }
    if (!declaracao_ || !(paraTras ? pilha_.canUndo() : pilha_.canRedo())) {
        return;
    }
    movendo_ = true;
    if (paraTras) {
        pilha_.undo();
    } else {
        pilha_.redo();
    }
    movendo_ = false;
    emDia();
}

void PilhaDesfazer::emDia() {
    // The declaration refuses to move while a change is under way: the stack follows it back.
    const Historico& h = declaracao_->historico();
    if (pilha_.index() != h.indice() || pilha_.count() != h.quantidade()) {
        sincroniza();
    }
}

void PilhaDesfazer::atualizaTextos() {
    const auto texto = [](const QString& verbo, const QString& passo) {
        return passo.isEmpty() ? verbo : verbo + QLatin1Char(' ') + passo;
    };
    desfazer_->setText(texto(QStringLiteral("Desfazer"), pilha_.undoText()));
    refazer_->setText(texto(QStringLiteral("Refazer"), pilha_.redoText()));
    desfazer_->setToolTip(desfazer_->text());
    refazer_->setToolTip(refazer_->text());
    desfazer_->setEnabled(pilha_.canUndo());
    refazer_->setEnabled(pilha_.canRedo());
}

}  // namespace tavro

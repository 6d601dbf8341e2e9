#pragma once
// The window's "Desfazer" and "Refazer": a QUndoStack in front of the open declaration's undo
// history.
//
// Why two layers: the history and the steps live in the core (Declaracao, Qt Core only), so
// that the window, the command line and the bulk operations record changes the same way and the
// tests run without widgets; Qt's undo classes are part of Qt Gui since Qt 6, which the core may
// not link. This adapter mirrors the history as a stack of proxy commands (one per step, with its
// name) whose undo and redo ask the declaration to move; whenever the history changes by itself
// (a new step, an open, a new declaration) the stack is rebuilt without running any command,
// except for the common step typing adds at the top, whose proxy alone is pushed.
//
// Invariant: the stack's count and index equal the history's.

#include <QObject>
#include <QUndoStack>

#include <cstdint>
#include <functional>

class QAction;

namespace tavro {

class Declaracao;

class PilhaDesfazer : public QObject {
    Q_OBJECT
public:
    // The actions "Desfazer" (Ctrl+Z) and "Refazer" (Ctrl+Y, Ctrl+Shift+Z) are owned by `dono`.
    explicit PilhaDesfazer(QObject* dono);

    QAction* desfazer() const { return desfazer_; }
    QAction* refazer() const { return refazer_; }
    const QUndoStack& pilha() const { return pilha_; }

    // Follows `declaracao` from now on (the previous one is let go).
    void vincula(Declaracao& declaracao);
    // Called before a step moves: the window commits what is being typed, which may itself
    // become the step that is then undone.
    void defineAntesDeMover(std::function<void()> antes) { antes_ = std::move(antes); }

    void desfaz();
    void refaz();

private:
    friend class ComandoPasso;
    void move(bool paraTras);
    void sincroniza();
    // Follows a step appended or joined by typing without a rebuild; false when the stack must
    // be rebuilt.
    bool acompanhaUltimo();
    void emDia();
    void atualizaTextos();

    QUndoStack pilha_;
    Declaracao* declaracao_ = nullptr;
    QMetaObject::Connection conexao_;
    std::function<void()> antes_;
    QAction* desfazer_;
    QAction* refazer_;
    bool reconstruindo_ = false;          // proxy commands do nothing while the stack is rebuilt
    bool movendo_ = false;                // the stack is moving the history itself
    std::uint64_t empilhadosVistos_ = 0;  // the history's steps pushed, when last followed
};

}  // namespace tavro

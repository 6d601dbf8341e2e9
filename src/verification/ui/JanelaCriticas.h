#pragma once
// TfrmCriticas ("Críticas"): the findings of one verification run, by group.
//
// A page control (pgcCriticas) with the eight groups' tabs in run order, each a borderless
// scroll box holding one frame (TfrmTelaCritica) per shown critique of the group (errors and
// warnings, in run order); a tab without one is hidden, and the first visible tab is current.
// Below it the totals (edtTotalPendente, edtTotalAviso: read-only, yellow) and the centred
// buttons "Imprimir" and "OK". The critiques report stands above this library: "Imprimir" starts
// disabled, and whoever shows the window connects it to the report and enables it.
//
// Keys: Esc and OK close the window; Ctrl+Tab and Ctrl+Shift+Tab move to the next and the
// previous visible tab, wrapping around. A click on the title of a critique with related data
// remembers it and closes the window with Accepted: the caller then goes to the data.
//
// The window reads the run's records and must not outlive them.

#include <QDialog>

#include <vector>

class QLineEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;

namespace tavro {

class TCritica;
class TfrmTelaCritica;
class Verificacao;

class TfrmCriticas : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCriticas(const Verificacao& verificacao, QWidget* parent = nullptr);

    // Whether some tab is visible: the window has something to show.
    bool temAbasVisiveis() const;
    // The critique whose title was clicked; null when the window was closed otherwise.
    const TCritica* criticaSelecionada() const { return selecionada_; }
    // Moves to the next (or previous) visible tab, wrapping around.
    void mudaAba(bool proxima);

    // The frames of group `grupo` (0 to 7), in run order.
    const std::vector<TfrmTelaCritica*>& telas(int grupo) const;
    QScrollArea* rolagem(int grupo) const;

    QTabWidget* pgcCriticas = nullptr;
    QLineEdit* edtTotalPendente = nullptr;
    QLineEdit* edtTotalAviso = nullptr;
    QWidget* panBotoes = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnOK = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void selecionada(const TCritica* critica);

    std::vector<std::vector<TfrmTelaCritica*>> telas_;
    std::vector<QScrollArea*> rolagens_;
    const TCritica* selecionada_ = nullptr;
};

}  // namespace tavro

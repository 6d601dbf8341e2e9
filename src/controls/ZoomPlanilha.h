#pragma once
// The full-screen window of a spreadsheet: no border, maximised, only a system menu, titled
// after the main window. It shows a content widget lent by its owner while it is open; Esc
// (when no cell is being edited) or closing it any other way ends it, and `finished` tells
// the owner to take the content back with devolveConteudo() before the window goes.

#include <QDialog>
#include <QPointer>

namespace tavro {

class TfrmZoomPlanilha : public QDialog {
    Q_OBJECT
public:
    TfrmZoomPlanilha(QWidget* conteudo, const QString& titulo, QWidget* parent = nullptr);
    ~TfrmZoomPlanilha() override;

    QWidget* conteudo() const { return conteudo_; }
    // Takes the content out of the window (it is left without a parent) and returns it.
    QWidget* devolveConteudo();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    QPointer<QWidget> conteudo_;
};

}  // namespace tavro

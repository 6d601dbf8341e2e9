#pragma once
// The e-mail fields of the transmission wizard: the address is typed twice, so neither field
// takes a pasted text (paste keys, the context menu, the middle button and drops do nothing),
// and what is typed is lower-cased, as the service expects it.

#include <QLineEdit>

namespace tavro {

class CampoEmail : public QLineEdit {
    Q_OBJECT
public:
    explicit CampoEmail(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
};

}  // namespace tavro

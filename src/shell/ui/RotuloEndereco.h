#pragma once
// A link label: shows a web address, opens it in the default browser when clicked and from then
// on shows it in purple, as a visited link.

#include <QLabel>

namespace tavro {

class RotuloEndereco : public QLabel {
    Q_OBJECT
public:
    explicit RotuloEndereco(const QString& endereco, QWidget* parent = nullptr);
    bool visitado() const { return visitado_; }

private:
    void mostra();

    QString endereco_;
    bool visitado_ = false;
};

}  // namespace tavro

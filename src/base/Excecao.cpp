/*
 * Builds the program's exception and reads the message and class name of any std::exception for
 * log lines.
 */
#include "base/Excecao.h"

namespace tavro {

// utf8_ is built from mensagem_, which is declared first and so already holds the moved text;
// what() returns this copy's pointer.
Excecao::Excecao(QString mensagem)
    : mensagem_(std::move(mensagem)), utf8_(mensagem_.toStdString()) {}

QString MensagemDe(const std::exception& e) {
    if (auto* x = dynamic_cast<const Excecao*>(&e)) {
        return x->mensagem();
    }
    return QString::fromUtf8(e.what());
}

QString NomeClasseDe(const std::exception& e) {
    if (auto* x = dynamic_cast<const Excecao*>(&e)) {
        return QString::fromLatin1(x->nomeClasse());
    }
    return QStringLiteral("Exception");
}

}  // namespace tavro

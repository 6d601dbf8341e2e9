#include "declaration/Declaracao.h"

namespace tavro {

Declaracao::Declaracao(Metadados& metadados, QObject* parent)
    : QObject(parent), metadados_(metadados), arvore_(metadados.classes) {
    arvore_.reinicia(metadados.ano, metadados.periodo);
}

Declaracao::~Declaracao() = default;

void Declaracao::marcaAlteracao() {
    defineDadosAlterados(true);
}

void Declaracao::defineDadosAlterados(bool alterados) {
    const bool mudouFlag = alterados != dadosAlterados_;
    dadosAlterados_ = alterados;
    if (mudouFlag) {
        Q_EMIT dadosAlteradosMudou(alterados);
    }
    Q_EMIT mudou();
}

void Declaracao::defineArquivoAtual(const QString& caminho) {
    arquivoAtual_ = caminho;
    Q_EMIT mudou();
}

}  // namespace tavro

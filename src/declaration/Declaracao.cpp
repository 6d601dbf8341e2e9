#include "declaration/Declaracao.h"

namespace tavro {

Declaracao::Declaracao(Metadados& metadados, QObject* parent)
    : QObject(parent), metadados_(metadados), arvore_(metadados.classes) {
    arvore_.reinicia(metadados.ano, metadados.periodo);
    demonstrativo_.aoEditar = [this] { marcaAlteracao(); };
}

Declaracao::~Declaracao() = default;

ContextoInstituicoes Declaracao::contextoInstituicoes() {
    return {arvore_, instituicoes_, [this] { marcaAlteracao(); }, notificacaoPastas()};
}

TArvore::NotificacaoPasta Declaracao::notificacaoPastas() {
    return [this](TPasta&) { marcaAlteracao(); };
}

void Declaracao::carregaDadosMunicipio() {
    municipio_ = CarregaDadosMunicipio(metadados_.geral, gerais_.codigoUF, gerais_.codigoMunicipio);
}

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

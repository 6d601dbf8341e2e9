#pragma once
// A declaration over the metadata of DeclaracaoTeste.h with its tree built as for a new
// declaration, and a scripted source of institution data.

#include "DeclaracaoTeste.h"

#include "declaration/Declaracao.h"
#include "model/OperacoesInstituicao.h"
#include "model/Pasta.h"

#include <deque>
#include <memory>
#include <stdexcept>

namespace tavro::teste {

struct DeclaracaoMontada {
    Metadados md;
    std::unique_ptr<Declaracao> declaracao;

    explicit DeclaracaoMontada(bool comIndireta = true) {
        md.ano = 2006;
        md.periodo = 6;
        PreencheMetadadosDeclaracao(md.classes);
        PreencheTabelasMunicipio(md.geral);
        declaracao = std::make_unique<Declaracao>(md);
        TArvore& a = arvore();
        a.reinicia(2006, 6);
        a.constroiEsqueleto(comIndireta);
        a.defineAtualizacaoAutomatica(false);
        a.carregaPastas(QStringLiteral("D"), 1);
        a.carregaPastas(QStringLiteral("A"), a.quantidade() - 1);
        a.instalaNotificacoes(declaracao->notificacaoPastas());
        a.defineAtualizacaoAutomatica(true);
        declaracao->defineDadosAlterados(false);
    }

    TArvore& arvore() { return declaracao->arvore(); }
    TListaInstituicao& lista() { return declaracao->instituicoes(); }

    // The first folder with that COD_PAST at or after `desde`, loaded.
    TPasta& pasta(int codigo, int desde = 0) {
        for (int i = desde; i < arvore().quantidade(); ++i) {
            if (TPasta* p = arvore().pasta(i); p && p->codigo() == codigo) {
                p->carrega();
                return *p;
            }
        }
        throw std::runtime_error("pasta ausente");
    }

    // An institution with its branch, as a file would bring it.
    TInstituicao* instituicao(const QString& nome, int codigo) {
        auto i = std::make_unique<TInstituicao>(nome);
        i->defineCodigo(codigo);
        return InsereInstituicao(declaracao->contextoInstituicoes(), std::move(i));
    }
};

// Answers each request for institution data with the next scripted institution (null: cancel)
// and records what the dialog was filled with.
class FonteRoteirizada : public FonteDadosInstituicao {
public:
    struct Pedido {
        QString titulo;
        QString nomeInicial;  // "" when opened empty
        bool vazio;
    };

    FonteRoteirizada& responde(const QString& nome,
                               const QString& cnpj = QStringLiteral("11222333000181")) {
        auto i = std::make_unique<TInstituicao>(nome);
        i->defineCnpj(cnpj);
        i->defineResponsavel(QStringLiteral("Maria"));
        i->defineTelefone(QStringLiteral("6233334444"));
        i->defineEmail(QStringLiteral("maria@exemplo.gov.br"));
        respostas_.push_back(std::move(i));
        return *this;
    }
    FonteRoteirizada& cancela() {
        respostas_.push_back(nullptr);
        return *this;
    }

    std::unique_ptr<TInstituicao> pedeDados(const QString& titulo,
                                            const TInstituicao* inicial) override {
        pedidos.push_back({titulo, inicial ? inicial->nome() : QString(), inicial == nullptr});
        if (respostas_.empty()) {
            return nullptr;
        }
        auto r = std::move(respostas_.front());
        respostas_.pop_front();
        return r;
    }

    std::vector<Pedido> pedidos;

private:
    std::deque<std::unique_ptr<TInstituicao>> respostas_;
};

}  // namespace tavro::teste

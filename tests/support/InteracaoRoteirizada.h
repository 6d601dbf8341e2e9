#pragma once
// User interaction for tests: every question and message must have been announced with its
// answer, in order; anything unexpected fails the test that caused it.

#include "base/InteracaoUsuario.h"

#include <QStringList>

#include <deque>
#include <vector>

namespace tavro::teste {

class InteracaoRoteirizada : public InteracaoUsuario {
public:
    enum class Tipo { Pergunta, Mensagem, Abrir, Salvar, Aviso };
    struct Passo {
        Tipo tipo;
        QString trecho;  // the shown text (or title) must contain it
        Resposta resposta = Resposta::Ok;
        Icone icone = Icone::Nenhum;  // Nenhum: any icon
        QString arquivo;              // answer of a file choice
    };
    struct Registro {
        Tipo tipo;
        Icone icone;
        QString texto;
    };

    // Installs itself as the interaction in use; the previous one comes back on destruction,
    // and any announced step not consumed fails the test.
    InteracaoRoteirizada();
    ~InteracaoRoteirizada() override;

    InteracaoRoteirizada& esperaPergunta(const QString& trecho, Resposta resposta);
    InteracaoRoteirizada& esperaMensagem(Icone icone, const QString& trecho);
    // A timed notice; `sempreExibir` is the state the user leaves the check box in.
    InteracaoRoteirizada& esperaAviso(const QString& trecho, bool sempreExibir = true);
    InteracaoRoteirizada& esperaAbrir(const QString& arquivo);
    InteracaoRoteirizada& esperaSalvar(const QString& arquivo);

    const std::vector<Registro>& registros() const { return registros_; }
    bool pendente() const { return !passos_.empty(); }

    Resposta pergunta(const QString& texto, Botoes botoes, Icone icone, Resposta padrao) override;
    void mensagem(Icone icone, const QString& texto) override;
    QString escolheArquivoAbrir(const QString& titulo, const QString& pasta,
                                const QString& filtro) override;
    QString escolheArquivoSalvar(const QString& titulo, const QString& caminhoSugerido,
                                 const QString& filtro) override;
    bool exibeAviso(const QString& texto, bool ofereceEscolha, bool temporizado,
                    bool sempreExibir) override;
    // Status texts shown, in order (status windows are not scripted: they ask nothing).
    const QStringList& status() const { return status_; }
    void mostraStatus(const QString& texto) override { status_ << texto; }

private:
    const Passo* proximo(Tipo tipo, Icone icone, const QString& texto);

    std::deque<Passo> passos_;
    Passo atual_;
    std::vector<Registro> registros_;
    QStringList status_;
};

}  // namespace tavro::teste

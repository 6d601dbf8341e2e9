// The main window's transmission: the flow of shell/principal/TransmissaoDados.h with the
// transmission wizard as its face.

#include "shell/ui/Principal.h"

#include "base/Excecao.h"
#include "base/InteracaoUsuario.h"
#include "base/Log.h"
#include "model/ui/PastaPlanilha.h"
#include "shell/principal/TransmissaoDados.h"
#include "transmission/ui/TelaTavroNet.h"

namespace tavro {

namespace {

class FaceJanela : public FaceTransmissao {
public:
    FaceJanela(TfrmTavro& janela, const Ambiente& ambiente, const ConfiguracaoServico& servico)
        : janela_(janela), ambiente_(ambiente), servico_(servico) {}

    void preparaVerificacao(Verificacao& v) override {
        if (janela_.ganchos().preparaVerificacao) {
            janela_.ganchos().preparaVerificacao(v);
        }
    }
    void mostraCriticas(Verificacao& v) override { janela_.MostraCriticas(v); }
    QString envia(const TTavroNetParams& parametros, const QString& arquivo) override {
        TfrmTavroNet assistente({ambiente_.pastaPrograma, arquivo, servico_}, &janela_);
        assistente.executa(parametros);
        return assistente.emailTransmitido();
    }

private:
    TfrmTavro& janela_;
    const Ambiente& ambiente_;
    const ConfiguracaoServico& servico_;
};

}  // namespace

void TfrmTavro::TransmitirDados() {
    // The value being typed is part of what is saved, verified and sent.
    confirmaEdicaoPendente();
    FaceJanela face(*this, ambiente_, servico_);
    try {
        ExecutaTransmissao(declaracao(), ambiente_, servico_, face);
    } catch (const std::exception& e) {
        GravaLogExcecao(QStringLiteral("Falha na transmissão dos dados."), e);
        Interacao().erro(MensagemDe(e));
    }
    // The verification's consolidation rewrote the consolidated folders, one may be on screen.
    atualizaPlanilha();
    AtualizaEstadoAcoes();
}

}  // namespace tavro

#include "declaration/Declaracao.h"

#include "model/Pasta.h"

#include <algorithm>
#include <array>
#include <functional>
#include <unordered_map>

namespace tavro {

namespace {

std::vector<QString> CelulasLivres(const TDemonstrativoFuncao& d) {
    std::vector<QString> textos;
    textos.reserve(
        (TDemonstrativoFuncao::UltimaLinhaLivre - TDemonstrativoFuncao::PrimeiraLinhaLivre + 1) *
        TDemonstrativoFuncao::Colunas);
    for (int r = TDemonstrativoFuncao::PrimeiraLinhaLivre;
         r <= TDemonstrativoFuncao::UltimaLinhaLivre; ++r) {
        for (int c = 0; c < TDemonstrativoFuncao::Colunas; ++c) {
            textos.push_back(d.texto(c, r));
        }
    }
    return textos;
}

void DefineCelulasLivres(TDemonstrativoFuncao& d, const std::vector<QString>& textos) {
    size_t i = 0;
    for (int r = TDemonstrativoFuncao::PrimeiraLinhaLivre;
         r <= TDemonstrativoFuncao::UltimaLinhaLivre; ++r) {
        for (int c = 0; c < TDemonstrativoFuncao::Colunas && i < textos.size(); ++c) {
            d.defineTexto(c, r, textos[i++]);
        }
    }
    d.calculaTotais();
}

std::vector<DadosInstituicaoPasso> DadosInstituicoes(const TListaInstituicao& lista) {
    std::vector<DadosInstituicaoPasso> dados;
    dados.reserve(static_cast<size_t>(lista.quantidade()));
    for (int i = 0; i < lista.quantidade(); ++i) {
        const TInstituicao* inst = lista.instituicao(i);
        dados.push_back({inst->id(), inst->nome(), inst->cnpj(), inst->responsavel(),
                         inst->telefone(), inst->email()});
    }
    return dados;
}

bool MesmasInstituicoes(const std::vector<DadosInstituicaoPasso>& a,
                        const std::vector<DadosInstituicaoPasso>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& x, const auto& y) { return x.id == y.id; });
}

// Every field of the general data, so that a change of one field alone is recognised: typing on
// in that field joins the same undo step.
#define CAMPO(m) [](const DadosGerais& a, const DadosGerais& b) { return a.m == b.m; }
using ComparaCampo = bool (*)(const DadosGerais&, const DadosGerais&);
const auto CamposGerais = std::to_array<ComparaCampo>({CAMPO(codigoUF),
                                                       CAMPO(siglaUF),
                                                       CAMPO(nomeUF),
                                                       CAMPO(codigoMunicipio),
                                                       CAMPO(nomeMunicipio),
                                                       CAMPO(usaIndireta),
                                                       CAMPO(balancoConsolidado),
                                                       CAMPO(responsavelReceita.nome),
                                                       CAMPO(responsavelReceita.cpf),
                                                       CAMPO(responsavelReceita.cnpj),
                                                       CAMPO(responsavelReceita.telefone),
                                                       CAMPO(responsavelReceita.email),
                                                       CAMPO(responsavelDespesa.nome),
                                                       CAMPO(responsavelDespesa.cpf),
                                                       CAMPO(responsavelDespesa.cnpj),
                                                       CAMPO(responsavelDespesa.telefone),
                                                       CAMPO(responsavelDespesa.email),
                                                       CAMPO(administracaoDireta.nome),
                                                       CAMPO(administracaoDireta.email),
                                                       CAMPO(administracaoDireta.responsavel),
                                                       CAMPO(administracaoDireta.cnpj),
                                                       CAMPO(administracaoDireta.telefone),
                                                       CAMPO(receita.previsaoAtualizada),
                                                       CAMPO(receita.receitaRealizada),
                                                       CAMPO(receita.receitaOrcada),
                                                       CAMPO(despesa.dotacaoAtualizada),
                                                       CAMPO(despesa.despesaEmpenhada),
                                                       CAMPO(despesa.despesaLiquidada),
                                                       CAMPO(despesa.despesaPaga),
                                                       CAMPO(despesa.despesaOrcada),
                                                       CAMPO(numeroReciboAnoAnterior),
                                                       CAMPO(limites.opcao),
                                                       CAMPO(limites.texto),
                                                       CAMPO(limites.nome),
                                                       CAMPO(limites.cpf),
                                                       CAMPO(limites.telefone),
                                                       CAMPO(limites.cargo)});
#undef CAMPO

// The one field that differs, or -1 when none or several do.
int CampoAlterado(const DadosGerais& a, const DadosGerais& b) {
    int campo = -1;
    for (size_t i = 0; i < CamposGerais.size(); ++i) {
        if (!CamposGerais[i](a, b)) {
            if (campo >= 0) {
                return -1;
            }
            campo = static_cast<int>(i);
        }
    }
    return campo;
}

}  // namespace

Declaracao::Declaracao(Metadados& metadados, QObject* parent)
    : QObject(parent), metadados_(metadados), arvore_(metadados.classes) {
    arvore_.reinicia(metadados.ano, metadados.periodo);
    arvore_.defineDiario(&diario_);
    diario_.defineConclusao([this](const QString& nome, std::vector<AlteracaoCelula> celulas) {
        conclui(nome, std::move(celulas));
    });
    demonstrativo_.aoEditar = [this] { marcaAlteracao(); };
}

Declaracao::~Declaracao() {
    arvore_.defineDiario(nullptr);
}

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
    if (aplicando_) {
        return;
    }
    if (diario_.ligado()) {
        if (diario_.aberto()) {
            // The typed edit or bulk change records everything when it ends.
            marcadaDuranteDiario_ = true;
            return;
        }
        conclui(QString(), {});
        return;
    }
    defineDadosAlterados(true);
}

void Declaracao::conclui(const QString& nome, std::vector<AlteracaoCelula> celulas) {
    const bool marcada = std::exchange(marcadaDuranteDiario_, false) || nome.isEmpty();
    PassoHistorico passo;
    passo.nome = nome;
    passo.celulas = std::move(celulas);
    if (gerais_ != geraisRegistrados_) {
        passo.geraisAntes = geraisRegistrados_;
        passo.geraisDepois = gerais_;
        if (passo.celulas.empty() && nome.isEmpty()) {
            passo.campoGerais = CampoAlterado(geraisRegistrados_, gerais_);
        }
    }
    std::vector<QString> livres = CelulasLivres(demonstrativo_);
    if (livres != demonstrativoRegistrado_) {
        passo.demonstrativoAntes = demonstrativoRegistrado_;
        passo.demonstrativoDepois = livres;
    }
    std::vector<DadosInstituicaoPasso> instituicoes = DadosInstituicoes(instituicoes_);
    const bool mesmasInstituicoes = MesmasInstituicoes(instituicoes, instituicoesRegistradas_);
    if (mesmasInstituicoes) {
        for (size_t i = 0; i < instituicoes.size(); ++i) {
            if (!(instituicoes[i] == instituicoesRegistradas_[i])) {
                passo.instituicoesAntes.push_back(instituicoesRegistradas_[i]);
                passo.instituicoesDepois.push_back(instituicoes[i]);
            }
        }
    } else {
        // Added or removed: the earlier steps stay, but the file's state is out of reach.
        historico_.perdeLimpo();
    }
    instituicoesRegistradas_ = std::move(instituicoes);
    if (passo.vazio()) {
        // A change was marked that left nothing to record (a view telling again of an edit
        // already recorded), or the institutions changed shape: as before undo existed, the
        // mark sets DadosAlterados.
        if (marcada || !mesmasInstituicoes) {
            defineDadosAlterados(true);
            Q_EMIT historicoMudou();
        }
        return;
    }
    if (passo.nome.isEmpty()) {
        if (!passo.instituicoesAntes.empty()) {
            passo.nome = QStringLiteral("alteração da instituição %1")
                             .arg(passo.instituicoesAntes.front().nome);
        } else if (!passo.demonstrativoAntes.empty() && !passo.geraisAntes) {
            passo.nome = QStringLiteral("digitação no demonstrativo da função educação");
        } else {
            passo.nome = QStringLiteral("alteração dos dados gerais");
        }
    }
    geraisRegistrados_ = gerais_;
    demonstrativoRegistrado_ = std::move(livres);
    historico_.empilha(std::move(passo));
    defineDadosAlterados(!historico_.limpo());
    Q_EMIT historicoMudou();
}

void Declaracao::registraEstado() {
    geraisRegistrados_ = gerais_;
    demonstrativoRegistrado_ = CelulasLivres(demonstrativo_);
    instituicoesRegistradas_ = DadosInstituicoes(instituicoes_);
}

void Declaracao::reiniciaHistorico() {
    diario_.liga(true);
    marcadaDuranteDiario_ = false;
    historico_.esvazia(!dadosAlterados_);
    registraEstado();
    Q_EMIT historicoMudou();
}

void Declaracao::aplica(const PassoHistorico& passo, bool depois) {
    aplicando_ = true;
    if (!passo.celulas.empty()) {
        std::unordered_map<std::uint64_t, TPasta*> pastas;
        for (int i = 0; i < arvore_.quantidade(); ++i) {
            if (TPasta* p = arvore_.pasta(i)) {
                pastas.emplace(p->id(), p);
            }
        }
        std::vector<TPasta*> tocadas;
        for (const AlteracaoCelula& a : passo.celulas) {
            // A folder that left the tree (its institution removed) has nothing to restore.
            const auto it = pastas.find(a.pasta);
            if (it == pastas.end()) {
                continue;
            }
            if (tocadas.empty() || tocadas.back() != it->second) {
                tocadas.push_back(it->second);
            }
            it->second->restauraCelula(a.grade, a.coluna, a.linha, depois ? a.depois : a.antes);
        }
        std::sort(tocadas.begin(), tocadas.end());
        tocadas.erase(std::unique(tocadas.begin(), tocadas.end()), tocadas.end());
        for (TPasta* p : tocadas) {
            p->concluiRestauracao();
        }
    }
    if (passo.geraisAntes) {
        gerais_ = depois ? *passo.geraisDepois : *passo.geraisAntes;
    }
    if (!passo.demonstrativoAntes.empty()) {
        DefineCelulasLivres(demonstrativo_,
                            depois ? passo.demonstrativoDepois : passo.demonstrativoAntes);
    }
    const auto& dados = depois ? passo.instituicoesDepois : passo.instituicoesAntes;
    for (const DadosInstituicaoPasso& i : dados) {
        for (int k = 0; k < instituicoes_.quantidade(); ++k) {
            TInstituicao* inst = instituicoes_.instituicao(k);
            if (inst->id() == i.id) {
                inst->defineNome(i.nome);
                inst->defineCnpj(i.cnpj);
                inst->defineResponsavel(i.responsavel);
                inst->defineTelefone(i.telefone);
                inst->defineEmail(i.email);
            }
        }
    }
    if (!dados.empty()) {
        instituicoes_.notificaAlteracao();
        arvore_.atualizaVisao();
    }
    registraEstado();
    aplicando_ = false;
    defineDadosAlterados(!historico_.limpo());
    Q_EMIT historicoMudou();
    Q_EMIT historicoAplicado();
}

bool Declaracao::desfaz() {
    if (diario_.aberto()) {
        return false;
    }
    const PassoHistorico* passo = historico_.recua();
    if (!passo) {
        return false;
    }
    aplica(*passo, false);
    return true;
}

bool Declaracao::refaz() {
    if (diario_.aberto()) {
        return false;
    }
    const PassoHistorico* passo = historico_.avanca();
    if (!passo) {
        return false;
    }
    aplica(*passo, true);
    return true;
}

void Declaracao::defineDadosAlterados(bool alterados) {
    if (!alterados) {
        historico_.marcaLimpo();
    }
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

#include "model/Consolidacao.h"

#include "base/ConvencoesLocais.h"
#include "base/Numeros.h"
#include "model/Arvore.h"
#include "model/Centavos.h"
#include "model/Pasta.h"

#include <QHash>

#include <vector>

namespace tavro {

namespace {

// The running sums of one consolidated folder: one per data cell of its item and accumulator
// rows, the value its text would hold (rounded to two decimals after every addition). Sums are
// whole cents while every text added is a plain amount of at most two decimals (adding whole
// cents is then exactly the rounding after each step); any other text, or a sum too large for
// exact cents, moves the cell to floating point with the rounding done explicitly.
class Somas {
public:
    explicit Somas(TPasta& alvo)
        : alvo_(alvo),
          colunas_(alvo.colunas().quantidade()),
          itens_(alvo.itens().quantidade()),
          linhas_(itens_ + alvo.acumuladores().quantidade()),
          celulas_(static_cast<size_t>(colunas_) * static_cast<size_t>(linhas_)),
          decimal_(Convencoes().separadorDecimal) {}

    TPasta& alvo() const { return alvo_; }

    // Adds the text of the cell (gc, gl) of `grade` into the target cell (column c, row r;
    // rows past the items are accumulators).
    void soma(int c, int r, const GradeTexto& grade, int gc, int gl) {
        Celula& cel = celulas_[static_cast<size_t>(r) * static_cast<size_t>(colunas_) +
                               static_cast<size_t>(c)];
        const std::optional<std::int64_t> centavos =
            cel.estado != Real ? grade.centavos(gc, gl, decimal_) : std::nullopt;
        if (centavos) {
            cel.centavos += *centavos;
            cel.estado = Centavos;
            if (cel.centavos > LimiteCentavos || cel.centavos < -LimiteCentavos) {
                cel.real = static_cast<double>(cel.centavos) / 100.0;
                cel.estado = Real;
            }
            return;
        }
        const double anterior =
            cel.estado == Real ? cel.real : static_cast<double>(cel.centavos) / 100.0;
        const double parcial = anterior + grade.valor(gc, gl, decimal_);
        const auto arredondado = tavro::Centavos(parcial);
        if (arredondado && cel.estado != Real) {
            cel.centavos = *arredondado;
            cel.estado = Centavos;
        } else {
            cel.real = ArredondaCentavos(parcial);
            cel.estado = Real;
        }
    }

    // Writes every cell that received a source, as the two-decimal text of its sum.
    void grava() const {
        for (int r = 0; r < linhas_; ++r) {
            for (int c = 0; c < colunas_; ++c) {
                const Celula& cel =
                    celulas_[static_cast<size_t>(r) * static_cast<size_t>(colunas_) +
                             static_cast<size_t>(c)];
                if (cel.estado == Intocada) {
                    continue;
                }
                QString texto;
                if (cel.estado == Centavos) {
                    texto = TextoCentavos(cel.centavos);
                } else {
                    const auto centavos = tavro::Centavos(cel.real);
                    texto = centavos ? TextoCentavos(*centavos)
                                     : FormataNumero(cel.real, QStringLiteral("0.00"));
                }
                if (r < itens_) {
                    alvo_.defineCelula(c, r, texto, false);
                } else {
                    alvo_.defineCelulaAcumulador(c, r - itens_, texto);
                }
            }
        }
    }

private:
    enum Estado : char { Intocada, Centavos, Real };
    // Below this the cents stay exact through every later step.
    static constexpr std::int64_t LimiteCentavos = 9'000'000'000'000'000;
    struct Celula {
        std::int64_t centavos = 0;
        double real = 0.0;
        Estado estado = Intocada;
    };

    TPasta& alvo_;
    int colunas_;
    int itens_;
    int linhas_;
    std::vector<Celula> celulas_;
    QChar decimal_;
};

// Where the cells of one kind of source folder go in its target.
struct Mapa {
    int itensOrigem = -1;
    int colunasOrigem = -1;
    int acumuladoresOrigem = -1;
    std::vector<int> colunas;       // source column -> target column or -1
    std::vector<int> linhas;        // source item -> target item or -1
    std::vector<int> acumuladores;  // source accumulator -> target accumulator or -1

    bool serve(const TPasta& origem) const {
        return itensOrigem == origem.itens().quantidade() &&
               colunasOrigem == origem.colunas().quantidade() &&
               acumuladoresOrigem == origem.acumuladores().quantidade();
    }
};

Mapa MontaMapa(const TPasta& origem, const TPasta& alvo) {
    Mapa m;
    m.itensOrigem = origem.itens().quantidade();
    m.colunasOrigem = origem.colunas().quantidade();
    m.acumuladoresOrigem = origem.acumuladores().quantidade();
    for (int c = 0; c < m.colunasOrigem; ++c) {
        m.colunas.push_back(alvo.colunas().localizaPorCodigo(origem.colunas().coluna(c)->codigo()));
    }
    for (int r = 0; r < m.itensOrigem; ++r) {
        const QString conta = origem.itens().item(r)->numeroConta();
        m.linhas.push_back(conta.isEmpty() ? -1 : alvo.itens().localizaPorCodigo(conta));
    }
    for (int k = 0; k < m.acumuladoresOrigem; ++k) {
        m.acumuladores.push_back(
            alvo.acumuladores().localizaPorCodigo(origem.acumuladores().acumulador(k)->codigo()));
    }
    return m;
}

void Adiciona(const TPasta& origem, const Mapa& mapa, Somas& somas) {
    const GradeTexto& grade = origem.grade();
    const int fixas = origem.colunasFixas();
    const int itensAlvo = somas.alvo().itens().quantidade();
    for (int c = 0; c < mapa.colunasOrigem; ++c) {
        const int ca = mapa.colunas[static_cast<size_t>(c)];
        if (ca < 0) {
            continue;
        }
        const int gc = c + fixas;
        for (int r = 0; r < mapa.itensOrigem; ++r) {
            const int ra = mapa.linhas[static_cast<size_t>(r)];
            if (ra >= 0) {
                somas.soma(ca, ra, grade, gc, r + 1);
            }
        }
        for (int k = 0; k < mapa.acumuladoresOrigem; ++k) {
            const int ka = mapa.acumuladores[static_cast<size_t>(k)];
            if (ka >= 0) {
                somas.soma(ca, itensAlvo + ka, grade, gc, mapa.itensOrigem + 1 + k);
            }
        }
    }
}

bool EhOrigem(const TArvore& arvore, int posicao, const TPasta& pasta) {
    if (pasta.tipoPasta() != QLatin1String("E") || arvore.temFilhos(posicao)) {
        return false;
    }
    return !(pasta.despesaReceita() == QLatin1String("D") && pasta.classe() == QLatin1String("O"));
}

}  // namespace

PastasConsolidadas LocalizaPastasConsolidadas(TArvore& arvore) {
    PastasConsolidadas p;
    for (int i = arvore.quantidade() - 1; i >= 1 && !(p.receita && p.despesa); --i) {
        TPasta* pasta = arvore.pasta(i);
        if (!pasta || pasta->tipoPasta() != QLatin1String("C")) {
            continue;
        }
        TPasta*& lado = pasta->despesaReceita() == QLatin1String("R") ? p.receita : p.despesa;
        if (!lado) {
            lado = pasta;
        }
    }
    for (TPasta* pasta : {p.receita, p.despesa}) {
        if (pasta) {
            pasta->carrega();
            pasta->defineMostraNomes(true);
        }
    }
    return p;
}

bool Consolida(TArvore& arvore, const std::function<bool()>& continua) {
    const PastasConsolidadas alvos = LocalizaPastasConsolidadas(arvore);
    std::vector<std::unique_ptr<Somas>> somas;
    Somas* receita = nullptr;
    Somas* despesa = nullptr;
    for (TPasta* alvo : {alvos.receita, alvos.despesa}) {
        if (alvo) {
            alvo->limpaValores();
            somas.push_back(std::make_unique<Somas>(*alvo));
            (alvo == alvos.receita ? receita : despesa) = somas.back().get();
        }
    }

    // Copies of a folder (one per institution) share their COD_PAST and so their map.
    QHash<int, Mapa> mapasReceita;
    QHash<int, Mapa> mapasDespesa;
    bool completa = true;
    for (int i = 0; i < arvore.quantidade(); ++i) {
        const TPasta* origem = arvore.pasta(i);
        if (!origem || !EhOrigem(arvore, i, *origem)) {
            continue;
        }
        if (continua && !continua()) {
            completa = false;
            break;
        }
        const bool ehReceita = origem->despesaReceita() == QLatin1String("R");
        Somas* alvo = ehReceita ? receita : despesa;
        if (!alvo || !origem->carregada()) {
            continue;  // an unloaded folder holds no value
        }
        QHash<int, Mapa>& mapas = ehReceita ? mapasReceita : mapasDespesa;
        auto it = mapas.find(origem->codigo());
        if (it == mapas.end() || !it->serve(*origem)) {
            it = mapas.insert(origem->codigo(), MontaMapa(*origem, alvo->alvo()));
        }
        Adiciona(*origem, *it, *alvo);
    }
    for (const auto& s : somas) {
        s->grava();
    }
    return completa;
}

}  // namespace tavro

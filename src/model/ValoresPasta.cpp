// The values of a spreadsheet folder: cell reads and writes, the edit procedure with its
// propagation to the parent rows, the accumulators' recompute and the has-values flag.

#include "model/Pasta.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/ConvencoesLocais.h"
#include "base/Numeros.h"
#include "model/Arvore.h"
#include "model/Centavos.h"
#include "model/InfComplementares.h"

namespace tavro {

namespace {

// Removes every local thousands separator, and a text without one is returned as it is. Typed and
// pasted texts pass through here before reaching the grid, so cells never hold grouping.
QString SemMilhar(const QString& texto) {
    const QChar milhar = Convencoes().separadorMilhar;
    if (!texto.contains(milhar)) {
        return texto;
    }
    QString t = texto;
    t.remove(milhar);
    return t;
}

// The journal entry title for a typed change, with the place name trimmed.
QString NomeDigitacao(const QString& onde) {
    return QStringLiteral("digitação em %1").arg(onde.trimmed());
}

}  // namespace

// The previous-value grid

void TPasta::garanteAnterior() const {
    // While anteriorComoValores_ is set, the previous-value grid is not stored and every previous
    // value reads as the current one. This copies the current data cells (rows from 1, data
    // columns only) into anterior_ so the two grids can differ. It must run before any write that
    // makes a previous value differ from the current one.
    if (!anteriorComoValores_) {
        return;
    }
    anterior_.redimensiona(grade_.colunas(), grade_.linhas());
    for (int l = 1; l < grade_.linhas(); ++l) {
        for (int c = colunasFixas(); c < grade_.colunas(); ++c) {
            anterior_.copiaCelula(c, l, grade_, c, l);
        }
    }
    anteriorComoValores_ = false;
}

// The read follows the same rule: with the grid unstored, a data cell's previous value is its
// current text, and fixed columns or row 0 read as empty.
QString TPasta::textoAnterior(int colunaGrade, int linha) const {
    if (!anteriorComoValores_) {
        return anterior_.texto(colunaGrade, linha);
    }
    return colunaGrade >= colunasFixas() && linha >= 1 ? grade_.texto(colunaGrade, linha)
                                                       : QString();
}

TextoCelula TPasta::celulaAnterior(int colunaGrade, int linha) const {
    if (!anteriorComoValores_) {
        return anterior_.celula(colunaGrade, linha);
    }
    return colunaGrade >= colunasFixas() && linha >= 1 ? grade_.celula(colunaGrade, linha)
                                                       : TextoCelula();
}

bool TPasta::mesmoTextoAnterior(int colunaGrade, int linha, const GradeTexto& grade, int coluna,
                                int linhaOutra) const {
    if (!anteriorComoValores_) {
        return anterior_.mesmoTexto(colunaGrade, linha, grade, coluna, linhaOutra);
    }
    if (colunaGrade >= colunasFixas() && linha >= 1) {
        return grade_.mesmoTexto(colunaGrade, linha, grade, coluna, linhaOutra);
    }
    // Outside the data area an unstored previous value is empty, so it matches only an empty cell
    // of the other grid.
    return grade.vazia(coluna, linhaOutra);
}

// Undo

DiarioCelulas* TPasta::diarioAberto() const {
    // Only an open journal records; null is returned otherwise, and anota ignores null.
    DiarioCelulas* d = arvore() ? arvore()->diario() : nullptr;
    return d && d->aberto() ? d : nullptr;
}

void TPasta::anota(DiarioCelulas* diario, std::int8_t grade, int colunaGrade, int linha) {
    if (!diario) {
        return;
    }
    // The journal takes columns counted from the first data column, and the cell as it is before
    // the change, so anota must come before the write. GradeCelula::Anteriores reads the
    // previous-value grid; any other number reads the value grid.
    diario->anota(*this, grade, colunaGrade - colunasFixas(), linha,
                  grade == static_cast<std::int8_t>(GradeCelula::Anteriores)
                      ? celulaAnterior(colunaGrade, linha)
                      : grade_.celula(colunaGrade, linha));
}

void TPasta::anotaInfComp(DiarioCelulas* diario) {
    if (!diario || !infComp_) {
        return;
    }
    // Only non-empty cells of each complementary table are recorded, tables numbered from 1.
    for (int t = 1; t <= TInfComplementares::QuantidadeTabelas; ++t) {
        for (int r = 0; r < infComp_->linhas(t); ++r) {
            for (int c = 0; c < infComp_->colunas(t); ++c) {
                if (!infComp_->vazio(t, c, r)) {
                    diario->anota(*this, GradeInfComp(t), c, r, infComp_->texto(t, c, r));
                }
            }
        }
    }
}

TextoCelula TPasta::textoRegistrado(std::int8_t grade, int coluna, int linha) const {
    if (grade == static_cast<std::int8_t>(GradeCelula::Valores)) {
        return grade_.celula(coluna + colunasFixas(), linha);
    }
    if (grade == static_cast<std::int8_t>(GradeCelula::Anteriores)) {
        return celulaAnterior(coluna + colunasFixas(), linha);
    }
    // Any other grid number is a complementary table, and grade minus 1 is used as its table
    // number.
    return infComp_ ? TextoCelula(infComp_->texto(grade - 1, coluna, linha)) : TextoCelula();
}

void TPasta::restauraCelula(std::int8_t grade, int coluna, int linha, const TextoCelula& celula) {
    const int gc = coluna + colunasFixas();
    if (grade == static_cast<std::int8_t>(GradeCelula::Valores) ||
        grade == static_cast<std::int8_t>(GradeCelula::Anteriores)) {
        garanteAnterior();  // one grid restored without the other
    }
    if (grade == static_cast<std::int8_t>(GradeCelula::Valores)) {
        // The non-zero count loses the old cell's contribution and gains the new one's, only for
        // item rows in data columns; the write itself is journaled when a journal is open.
        if (grade_.contem(gc, linha)) {
            anota(diarioAberto(), 0, gc, linha);
            const bool contada = linhaDeItem(linha) && gc >= colunasFixas();
            celulasNaoZero_ -= static_cast<int>(contada && grade_.naoZero(gc, linha));
            grade_.defineCelula(gc, linha, celula);
            celulasNaoZero_ += static_cast<int>(contada && grade_.naoZero(gc, linha));
        }
    } else if (grade == static_cast<std::int8_t>(GradeCelula::Anteriores)) {
        anterior_.defineCelula(gc, linha, celula);
    } else if (infComp_) {
        infComp_->defineTexto(grade - 1, coluna, linha, celula.texto());
    }
}

// Called after a run of restauraCelula: restored cells bypass the edit procedure, so the
// accumulators are marked stale and no column is left pending.
void TPasta::concluiRestauracao() {
    acumuladoresEmDia_ = false;
    colunaPendente_ = -1;
    atualizaTemValores();
}

// Values

void TPasta::limpaValores() {
    const int fixas = colunasFixas();
    DiarioCelulas* d = diarioAberto();
    if (d != nullptr && !d->guardouGrades(*this)) {
        // Every cell goes: the journal takes both grids whole, one record for the folder, and
        // the cells are left empty.
        DiarioCelulas::Grades g;
        g.colunas = std::max(grade_.colunas() - fixas, 0);
        g.linhas = grade_.linhas();
        g.valores = grade_.area(fixas, 1);
        g.anteriores = anteriores().area(fixas, 1);
        d->guardaGrades(*this, std::move(g));
    }
    // An unstored previous-value grid follows the value grid, so only a stored one is cleared.
    grade_.limpaArea(fixas, 1);
    if (!anteriorComoValores_) {
        anterior_.limpaArea(fixas, 1);
    }
    // The complementary tables are journaled before infComp_->limpa empties them; swapping these
    // steps would record empty cells.
    anotaInfComp(d);
    celulasNaoZero_ = 0;
    acumuladoresEmDia_ = false;
    if (infComp_) {
        infComp_->limpa();
    }
    atualizaTemValores();
}

bool TPasta::calculaTemValores() const {
    // When complementary tables exist, their contents alone decide; otherwise it is the count of
    // non-zero item cells.
    return infComp_ ? infComp_->temValores() : celulasNaoZero_ > 0;
}

void TPasta::defineTextoInfComp(int tabela, int coluna, int linha, const QString& texto,
                                bool comoEdicao) {
    if (!infComp_ || !infComp_->dentro(tabela, coluna, linha)) {
        return;
    }
    // Only an edit hands the tree's journal to AberturaDiario, under a title naming this folder;
    // otherwise it gets none.
    const AberturaDiario edicao(comoEdicao && arvore() ? arvore()->diario() : nullptr,
                                NomeDigitacao(nomeExibicao()));
    if (DiarioCelulas* d = diarioAberto()) {
        d->anota(*this, GradeInfComp(tabela), coluna, linha,
                 infComp_->texto(tabela, coluna, linha));
    }
    // When defineTexto returns false, the method stops before notifying or updating the flag; the
    // old text is already journaled.
    if (!infComp_->defineTexto(tabela, coluna, linha, texto)) {
        return;
    }
    if (comoEdicao && notificacao_) {
        notificacao_(*this);
    }
    atualizaTemValores();
}

void TPasta::atualizaTemValores() {
    const bool tem = calculaTemValores();
    // The tree is told only when the flag flips, so calling this after every change costs little.
    if (tem == temValores_) {
        return;
    }
    temValores_ = tem;
    if (arvore()) {
        arvore()->notificaValores(*this);
    }
}

// Cells

QString TPasta::celulaTexto(int c, int r) const {
    // Public coordinates skip the fixed columns and the header row: cell (0, 0) is grid cell
    // (colunasFixas(), 1). Negative coordinates read as empty.
    if (c < 0 || r < 0) {
        return QString();
    }
    return grade_.texto(c + colunasFixas(), r + 1);
}

std::optional<std::int64_t> TPasta::celulaCentavos(int c, int r, QChar separadorDecimal) const {
    // Negative coordinates give 0 cents, not nullopt.
    if (c < 0 || r < 0) {
        return 0;
    }
    return grade_.centavos(c + colunasFixas(), r + 1, separadorDecimal);
}

double TPasta::celula(int c, int r) const {
    if (c < 0 || r < 0) {
        return 0.0;
    }
    return grade_.valor(c + colunasFixas(), r + 1, Convencoes().separadorDecimal);
}

QString TPasta::celulaAcumuladorTexto(int c, int k) const {
    if (k < 0 || k >= acumuladores_.quantidade()) {
        return QString();
    }
    // Accumulator k sits right after the item rows. With 5 items, accumulator 0 is public row 5,
    // grid row 6.
    return celulaTexto(c, itens_.quantidade() + k);
}

double TPasta::celulaAcumulador(int c, int k) const {
    if (k < 0 || k >= acumuladores_.quantidade()) {
        return 0.0;
    }
    return celula(c, itens_.quantidade() + k);
}

void TPasta::escreveValor(int colunaGrade, int linhaGrade, const QString& texto) {
    // Every value-grid write of the edit path passes here. The old cell is journaled first, and
    // celulasNaoZero_ gains the new text's non-zero flag minus the old one's, for item rows in
    // data columns only.
    anota(diarioAberto(), 0, colunaGrade, linhaGrade);
    if (linhaDeItem(linhaGrade) && colunaGrade >= colunasFixas()) {
        celulasNaoZero_ += static_cast<int>(GradeTexto::NaoZero(texto)) -
                           static_cast<int>(grade_.naoZero(colunaGrade, linhaGrade));
    }
    grade_.defineTexto(colunaGrade, linhaGrade, texto);
}

void TPasta::contaNaoZero() {
    celulasNaoZero_ = 0;
    // This is a full recount over item rows in data columns; the bound on grade_.linhas() covers a
    // grid with fewer rows than items.
    for (int l = 1; l <= itens_.quantidade() && l < grade_.linhas(); ++l) {
        for (int c = colunasFixas(); c < grade_.colunas(); ++c) {
            celulasNaoZero_ += static_cast<int>(grade_.naoZero(c, l));
        }
    }
}

void TPasta::defineCelula(int c, int r, const QString& texto, bool comoEdicao) {
    if (c < 0 || r < 0) {
        return;
    }
    const int gc = c + colunasFixas();
    const int gr = r + 1;
    if (!grade_.contem(gc, gr)) {
        return;
    }
    garanteAnterior();  // the edit reads the cell's previous value after writing the cell
    const AberturaDiario edicao(comoEdicao && arvore() ? arvore()->diario() : nullptr,
                                NomeDigitacao(grade_.texto(0, gr)));
    const QString t = SemMilhar(texto);
    // Inhibition is checked before the write. In that case procedimentoEdicao puts back the
    // previous value, so the previous-value grid must not take the typed text.
    const bool recusada = comoEdicao && celulaInibida(gc, gr);
    escreveValor(gc, gr, t);
    // A write to an accumulator row makes every column's accumulators stale.
    if (!linhaDeItem(gr)) {
        acumuladoresEmDia_ = false;
    }
    // Outside an edit nothing propagates: the accumulators are only marked stale and the
    // has-values flag is refreshed.
    if (comoEdicao) {
        procedimentoEdicao(gc, gr);
    } else {
        acumuladoresEmDia_ = false;
        atualizaTemValores();
    }
    // A refused edit keeps its previous value: the totals still include it.
    if (!recusada) {
        // The typed text becomes the previous value only after the edit procedure, whose parent
        // sums read the old previous value.
        anota(diarioAberto(), 1, gc, gr);
        anterior_.defineTexto(gc, gr, t);
    }
}

void TPasta::defineCelulaAcumulador(int c, int k, const QString& texto) {
    if (c < 0 || k < 0 || k >= acumuladores_.quantidade()) {
        return;
    }
    const int gc = c + colunasFixas();
    const int gr = linhaAcumulador(k);
    if (!grade_.contem(gc, gr)) {
        return;
    }
    const QString t = SemMilhar(texto);
    // Writes the accumulator cell straight into both grids, with no propagation or inhibition
    // check. Both old cells are journaled before either write. The accumulators are marked stale,
    // since this cell no longer follows its formula.
    DiarioCelulas* d = diarioAberto();
    anota(d, 0, gc, gr);
    anota(d, 1, gc, gr);
    grade_.defineTexto(gc, gr, t);
    if (!anteriorComoValores_) {
        anterior_.defineTexto(gc, gr, t);
    }
    acumuladoresEmDia_ = false;
}

void TPasta::escreveGrade(int colunaGrade, int linhaGrade, const QString& texto) {
    // Row 0, rows past the grid and fixed columns are ignored.
    if (!colunaDeDados(colunaGrade) || linhaGrade < 1 || linhaGrade >= grade_.linhas()) {
        return;
    }
    garanteAnterior();  // the typed text is not the previous value until processed
    // A typed edit is one undo step: the journal stays open until procedimentoEdicao.
    if (DiarioCelulas* d = arvore() ? arvore()->diario() : nullptr;
        d && d->ligado() && !edicaoAberta_) {
        d->abre(NomeDigitacao(grade_.texto(0, linhaGrade)));
        edicaoAberta_ = true;
    }
    escreveValor(colunaGrade, linhaGrade, SemMilhar(texto));
    // The accumulators stay right for every column but this one until the edit is processed.
    if (!linhaDeItem(linhaGrade) || (colunaPendente_ != -1 && colunaPendente_ != colunaGrade)) {
        acumuladoresEmDia_ = false;
    }
    // procedimentoEdicao clears this when it processes the same column.
    colunaPendente_ = colunaGrade;
}

// The edit procedure

bool TPasta::celulaInibida(int colunaGrade, int linhaGrade) const {
    // No inhibition applies outside item rows and data columns or when the inhibited list is
    // empty. Otherwise the item at linhaGrade - 1 and the column's code are looked up.
    if (!linhaDeItem(linhaGrade) || !colunaDeDados(colunaGrade) || inibidas_.quantidade() == 0) {
        return false;
    }
    const TColuna* coluna = colunas_.coluna(colunaGrade - colunasFixas());
    return coluna && inibidas_.estaInibida(itens_.item(linhaGrade - 1)->codigo(), coluna->codigo());
}

void TPasta::procedimentoEdicao(int colunaGrade, int linhaGrade) {
    if (linhaDeItem(linhaGrade) && colunaDeDados(colunaGrade)) {
        garanteAnterior();
        if (celulaInibida(colunaGrade, linhaGrade)) {
            // An inhibited cell gets its previous value back, and nothing propagates or is
            // recomputed.
            escreveValor(colunaGrade, linhaGrade, anterior_.texto(colunaGrade, linhaGrade));
        } else {
            const int posicao = linhaGrade - 1;
            // Only folder types C and E propagate, and only from a leaf item; a parent typed
            // directly keeps its text.
            if ((tipoPasta_ == QLatin1String("C") || tipoPasta_ == QLatin1String("E")) &&
                !itens_.temFilhos(posicao)) {
                propaga(colunaGrade, posicao, grade_.texto(colunaGrade, linhaGrade));
            }
            // When the accumulators were right except possibly for this column, recomputing this
            // column is enough; otherwise every column is recomputed.
            if (acumuladoresEmDia_ && (colunaPendente_ == -1 || colunaPendente_ == colunaGrade)) {
                recalculaColuna(colunaGrade);
            } else {
                recalculaAcumuladores();
            }
        }
        if (colunaPendente_ == colunaGrade) {
            colunaPendente_ = -1;
        }
    }
    // Notification, the has-values update and the journal close run even for cells outside the
    // item area.
    if (notificacao_) {
        notificacao_(*this);
    }
    atualizaTemValores();
    // Closes the entry escreveGrade opened, so the typed text and everything it caused form one
    // undo step.
    if (edicaoAberta_) {
        edicaoAberta_ = false;
        if (DiarioCelulas* d = arvore() ? arvore()->diario() : nullptr) {
            d->fecha();
        }
    }
}

void TPasta::propaga(int colunaGrade, int posicaoItem, const QString& novoTexto) {
    QString novo = novoTexto;
    int posicao = posicaoItem;
    DiarioCelulas* d = diarioAberto();
    // Walks from the edited leaf up to the root. Each parent's text is combined by SomaDecimal
    // with the child's previous and new texts. The child's previous value then becomes its new
    // one, and the parent's result is carried up as the next level's new value.
    for (;;) {
        const int pai = itens_.posicaoPai(posicao);
        // Each level journals the child's previous-value cell before it changes.
        anota(d, 1, colunaGrade, posicao + 1);
        // At the root, a previous value is stored here only for an item with children. A root
        // leaf's previous value is left to the caller.
        if (pai < 0) {
            if (itens_.temFilhos(posicao)) {
                anterior_.defineTexto(colunaGrade, posicao + 1, novo);
            }
            return;
        }
        QString soma = SomaDecimal(grade_.texto(colunaGrade, pai + 1),
                                   anterior_.texto(colunaGrade, posicao + 1), novo);
        escreveValor(colunaGrade, pai + 1, soma);
        anterior_.defineTexto(colunaGrade, posicao + 1, novo);
        novo = std::move(soma);
        posicao = pai;
    }
}

void TPasta::recalculaColuna(int colunaGrade) {
    DiarioCelulas* d = diarioAberto();
    const QChar decimal = Convencoes().separadorDecimal;
    for (int k = 0; k < acumuladores_.quantidade(); ++k) {
        const TListaItemFormula& formula = acumuladores_.acumulador(k)->formula();
        // Each partial sum is written with two decimals and read back before the next term;
        // the whole cents hold that text exactly while they fit.
        double soma = 0.0;
        // A formula with no counted term leaves 0 cents and writes zero.
        std::optional<std::int64_t> centavos = 0;
        for (int t = 0; t < formula.quantidade(); ++t) {
            const TItemFormula& termo = *formula.termo(t);
            // Terms naming an item this folder does not have are skipped.
            const int posicao = itens_.localizaPorCodigoItem(termo.codigoItem());
            if (posicao < 0) {
                continue;
            }
            const double parcial =
                soma + termo.sinal() * grade_.valor(colunaGrade, posicao + 1, decimal);
            // When the partial sum cannot be held as whole cents, the double path rounds to cents
            // and goes on; a later term can bring exact cents back.
            centavos = Centavos(parcial);
            soma = centavos ? static_cast<double>(*centavos) / 100.0 : ArredondaCentavos(parcial);
        }
        const int linha = linhaAcumulador(k);
        // The accumulator cell is journaled in both grids before either is written.
        anota(d, 0, colunaGrade, linha);
        anota(d, 1, colunaGrade, linha);
        // With exact cents the cell is written from the integer; otherwise the rounded double is
        // formatted with two decimals.
        if (centavos) {
            grade_.defineCentavos(colunaGrade, linha, *centavos, decimal);
            if (!anteriorComoValores_) {
                anterior_.defineCentavos(colunaGrade, linha, *centavos, decimal);
            }
        } else {
            const QString texto = FormataNumero(soma, QStringLiteral("0.00"));
            grade_.defineTexto(colunaGrade, linha, texto);
            if (!anteriorComoValores_) {
                anterior_.defineTexto(colunaGrade, linha, texto);
            }
        }
    }
}

void TPasta::recalculaAcumuladores() {
    // Every data column is recomputed, after which no column is pending.
    for (int c = colunasFixas(); c < grade_.colunas(); ++c) {
        recalculaColuna(c);
    }
    acumuladoresEmDia_ = true;
    colunaPendente_ = -1;
}

int TPasta::preencheSequencia(int primeiro) {
    // Fills each complementary cell with consecutive numbers from primeiro and returns the next
    // unused number. Starting at 10 with 2 cells writes 10 and 11 and returns 12; with no tables,
    // primeiro comes back unchanged.
    if (!infComp_) {
        return primeiro;
    }
    // Table by table, column by column and row by row, headings included.
    for (int t = 1; t <= TInfComplementares::QuantidadeTabelas; ++t) {
        for (int c = 0; c < infComp_->colunas(t); ++c) {
            for (int r = 0; r < infComp_->linhas(t); ++r) {
                defineTextoInfComp(t, c, r, QString::number(primeiro++));
            }
        }
    }
    return primeiro;
}

void TPasta::defineFolhasEmLote(const std::vector<CelulaLida>& celulas) {
    const ConvencoesLocais& conv = Convencoes();
    const QChar decimal = conv.separadorDecimal;
    const bool propaga = tipoPasta_ == QLatin1String("C") || tipoPasta_ == QLatin1String("E");
    // The fallback writes each leaf cell as its own edit through defineCelula, with full
    // propagation and accumulator work per cell; cells of items with children are skipped.
    auto umAUm = [&] {
        for (const CelulaLida& k : celulas) {
            if (!itens_.temFilhos(k.r)) {
                defineCelula(k.c, k.r,
                             k.palavra != 0 ? GradeTexto::TextoPalavra(k.palavra) : k.texto, true);
            }
        }
    };
    // The batch path handles only propagating folders with two currency decimals; everything else
    // goes one by one.
    if (!propaga || conv.casasDecimaisMoeda != 2) {
        umAUm();
        return;
    }
    // Every text must be of the plain form the exact sums read; otherwise, one by one. A text
    // read as it is holds no thousands separator (the form has none), so it is written as it
    // is; only the others are copied without them. A plain amount's word (its separator the
    // decimal one) is written as it is.
    const bool separadorForaDaForma = conv.separadorMilhar != conv.separadorDecimal &&
                                      conv.separadorMilhar != QLatin1Char('-') &&
                                      !conv.separadorMilhar.isDigit();
    // One entry per input cell, in the same order; centavos is the cell's new amount, used for the
    // parent differences.
    struct Entrada {
        GradeTexto::Palavra palavra = 0;  // written as it is when non-zero
        const QString* texto = nullptr;   // else this text
        std::int64_t centavos = 0;
    };
    std::vector<Entrada> entradas(celulas.size());
    std::vector<QString> semMilhar;  // the texts that had to lose their separators
    // deSemMilhar[j] is the input index whose text is semMilhar[j].
    std::vector<size_t> deSemMilhar;
    semMilhar.reserve(celulas.size());
    for (size_t i = 0; i < celulas.size(); ++i) {
        const CelulaLida& k = celulas[i];
        Entrada& e = entradas[i];
        std::optional<std::int64_t> v;
        // When the thousands separator can never appear in a plain amount, a text is tried as it
        // stands. Otherwise v stays empty and every text is stripped of separators below.
        if (separadorForaDaForma) {
            if (k.palavra != 0) {
                v = GradeTexto::CentavosPalavra(k.palavra, decimal);
                e.palavra = v ? k.palavra : 0;
            } else {
                v = CentavosDeTexto(k.texto, decimal);
                e.texto = &k.texto;
            }
        }
        if (!v) {
            e.palavra = 0;
            semMilhar.push_back(
                SemMilhar(k.palavra != 0 ? GradeTexto::TextoPalavra(k.palavra) : k.texto));
            v = CentavosDeTexto(semMilhar.back(), decimal);
            // A text that is no exact amount sends the whole batch one by one; nothing has been
            // written at this point.
            if (!v) {
                umAUm();
                return;
            }
            deSemMilhar.push_back(i);  // its text is pointed at once semMilhar stops growing
        }
        e.centavos = *v;
    }
    // Pointers are taken only after the last push_back, since a growing vector may move its
    // elements.
    for (size_t j = 0; j < deSemMilhar.size(); ++j) {
        entradas[deSemMilhar[j]].texto = &semMilhar[j];
    }
    // Per grid cell of a parent row: the sum of the differences its leaves bring, in a grid of
    // the item rows, and the cells touched in the order first reached.
    const int largura = grade_.colunas();
    // diferencas and tocada are indexed by item position times largura plus grid column. tocadas
    // keeps the indices in the order they were first reached, and parents are written in that
    // order.
    std::vector<std::int64_t> diferencas(static_cast<size_t>(itens_.quantidade()) *
                                         static_cast<size_t>(largura));
    std::vector<char> tocada(diferencas.size());
    std::vector<size_t> tocadas;
    // Item cells, written in both grids as the edit procedure leaves them. While the journal
    // holds this folder's grids whole (an import cleared it first), every item cell is covered
    // by that record and needs none of its own.
    DiarioCelulas* const diario = diarioAberto();
    DiarioCelulas* const anotar =
        diario != nullptr && diario->guardouGrades(*this) ? nullptr : diario;
    // Each cell below gets the same text in both grids: the previous-value grid may stay
    // unstored. A recording journal reads a cell's previous value after its value is written,
    // so then the grid must be stored.
    if (anotar != nullptr) {
        garanteAnterior();
    }
    // `grava` writes the cell of the grid it is given.
    auto escreve = [&](int gc, int gr, bool naoZero, auto&& grava) {
        // Journals the value cell and adjusts celulasNaoZero_ by the new and old non-zero flags
        // before writing the value grid. The previous-value grid is then journaled and, when
        // stored, written. With anotar null the journal steps do nothing.
        anota(anotar, 0, gc, gr);
        celulasNaoZero_ += static_cast<int>(naoZero) - static_cast<int>(grade_.naoZero(gc, gr));
        grava(grade_);
        anota(anotar, 1, gc, gr);
        if (!anteriorComoValores_) {
            grava(anterior_);
        }
    };
    bool algum = false;
    for (size_t i = 0; i < celulas.size(); ++i) {
        const CelulaLida& k = celulas[i];
        if (k.c < 0 || k.r < 0) {
            continue;
        }
        const int gc = k.c + colunasFixas();
        const int gr = k.r + 1;
        // Cells outside the grid, outside item rows or data columns, inhibited, or of items with
        // children are skipped.
        if (!grade_.contem(gc, gr) || !linhaDeItem(gr) || !colunaDeDados(gc) ||
            celulaInibida(gc, gr) || itens_.temFilhos(k.r)) {
            continue;
        }
        // The old amount is the cell's previous value in cents, the one the parents already
        // include.
        const auto antigo = anteriores().centavos(gc, gr, decimal);
        if (!antigo) {
            umAUm();  // nothing written yet: the one-by-one path gives the same result
            return;
        }
        const Entrada& e = entradas[i];
        if (e.palavra != 0) {
            escreve(gc, gr, e.centavos != 0,
                    [&](GradeTexto& g) { g.definePalavra(gc, gr, e.palavra); });
        } else {
            escreve(gc, gr, GradeTexto::NaoZero(*e.texto),
                    [&](GradeTexto& g) { g.defineTexto(gc, gr, *e.texto); });
        }
        algum = true;
        // Each ancestor's cell in this column gathers the change: a leaf going from 30,00 to 45,00
        // adds 1500 cents to its parent, its grandparent and so on up to the root.
        const std::int64_t diferenca = e.centavos - *antigo;
        for (int pai = itens_.posicaoPai(k.r); pai >= 0; pai = itens_.posicaoPai(pai)) {
            const size_t indice =
                static_cast<size_t>(pai) * static_cast<size_t>(largura) + static_cast<size_t>(gc);
            if (!tocada[indice]) {
                tocada[indice] = 1;
                tocadas.push_back(indice);
            }
            diferencas[indice] += diferenca;
        }
    }
    // Each touched parent is written once, as its current cents plus the summed differences, and a
    // parent that is not exact cents counts as 0. A parent at 100,00 that gains 1500 cents becomes
    // 11500 cents, written as 115,00.
    for (const size_t indice : tocadas) {
        const int gc = static_cast<int>(indice % static_cast<size_t>(largura));
        const int pos = static_cast<int>(indice / static_cast<size_t>(largura));
        const std::int64_t soma =
            grade_.centavos(gc, pos + 1, decimal).value_or(0) + diferencas[indice];
        escreve(gc, pos + 1, soma != 0,
                [&](GradeTexto& g) { g.defineCentavos(gc, pos + 1, soma, decimal); });
    }
    // Accumulators are recomputed and listeners notified once for the whole batch, and only when
    // some cell was written.
    if (algum) {
        recalculaAcumuladores();
        if (notificacao_) {
            notificacao_(*this);
        }
    }
    atualizaTemValores();
}

}  // namespace tavro

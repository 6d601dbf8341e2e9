/*
 * Turns a report's declaration into data that the layout reads. Each band collects elements
 * through factory methods. These return references into a deque, so the caller can keep editing an
 * element after adding it. The report creates each fixed band on first request and appends groups
 * to a deque. defineLinhas adds a row counter that inicio resets. executa hands the whole report
 * to a Composicao. novaPagina and pagina act only while emExecucao_ points at a running layout.
 */
#include "reports/Relatorio.h"

#include "reports/Composicao.h"
#include "reports/RelatorioInterno.h"

#include <utility>

namespace tavro {

namespace {

// Sets only the type and geometry; every other field keeps Elemento's defaults.
Elemento Novo(Elemento::Tipo tipo, double x, double y, double largura, double altura) {
    Elemento e;
    e.tipo = tipo;
    e.x = x;
    e.y = y;
    e.largura = largura;
    e.altura = altura;
    return e;
}

}  // namespace

// deque::push_back keeps references to earlier elements valid, so a reference returned by an
// earlier call is not invalidated by later additions.
Elemento& Banda::adiciona(Elemento e) {
    elementos_.push_back(std::move(e));
    return elementos_.back();
}

Elemento& Banda::rotulo(double x, double y, double largura, const QString& texto, Fonte fonte,
                        Alinhamento alinhamento) {
    // Labels are created with height 0.
    Elemento e = Novo(Elemento::Tipo::Rotulo, x, y, largura, 0);
    e.texto = texto;
    e.fonte = fonte;
    e.alinhamento = alinhamento;
    return adiciona(std::move(e));
}

Elemento& Banda::rotulo(double x, double y, double largura, std::function<QString()> calculo,
                        Fonte fonte, Alinhamento alinhamento) {
    // Built with an empty fixed text, then given the function; texto stays empty.
    Elemento& e = rotulo(x, y, largura, QString(), fonte, alinhamento);
    e.calculo = std::move(calculo);
    return e;
}

Elemento& Banda::memo(double x, double y, double largura, const QString& texto, Fonte fonte,
                      Alinhamento alinhamento) {
    // Reuses the label construction and only changes the type, so a memo also starts at height 0.
    Elemento& e = rotulo(x, y, largura, texto, fonte, alinhamento);
    e.tipo = Elemento::Tipo::Memo;
    return e;
}

Elemento& Banda::memo(double x, double y, double largura, std::function<QString()> calculo,
                      Fonte fonte, Alinhamento alinhamento) {
    Elemento& e = memo(x, y, largura, QString(), fonte, alinhamento);
    e.calculo = std::move(calculo);
    return e;
}

Elemento& Banda::linha(double x1, double y1, double x2, double y2, double espessura) {
    // Stored as start point plus extent: linha(0, 10, 190, 10) gives x 0, y 10, largura 190,
    // altura 0. Extents are negative when the end lies left of or above the start.
    Elemento e = Novo(Elemento::Tipo::Linha, x1, y1, x2 - x1, y2 - y1);
    e.espessura = espessura;
    return adiciona(std::move(e));
}

Elemento& Banda::retangulo(double x, double y, double largura, double altura) {
    return adiciona(Novo(Elemento::Tipo::Retangulo, x, y, largura, altura));
}

Elemento& Banda::imagem(double x, double y, double largura, double altura,
                        ImagemCompartilhada img) {
    Elemento e = Novo(Elemento::Tipo::Imagem, x, y, largura, altura);
    e.imagem = std::move(img);
    return adiciona(std::move(e));
}

// A deque, so earlier child references stay valid.
Banda& Banda::filha(double altura) {
    filhas_.emplace_back(altura);
    return filhas_.back();
}

Relatorio::Relatorio(QString titulo, Orientacao orientacao)
    : titulo_(std::move(titulo)), orientacao_(orientacao), bandas_(std::make_unique<Bandas>()) {}

Relatorio::~Relatorio() = default;

// A4 in millimetres; landscape swaps width and height.
double Relatorio::larguraPagina() const {
    return orientacao_ == Orientacao::Retrato ? 210.0 : 297.0;
}

double Relatorio::alturaPagina() const {
    return orientacao_ == Orientacao::Retrato ? 297.0 : 210.0;
}

// Portrait with the default margins: 210 - 10 - 10 = 190.
double Relatorio::larguraUtil() const {
    return larguraPagina() - margemEsquerda - margemDireita;
}

namespace {

// Creates the band only on the first call and ignores the height on later calls: detalhe(6) then
// detalhe(8) keeps 6.
Banda& Cria(std::unique_ptr<Banda>& banda, double altura) {
    if (!banda) {
        banda = std::make_unique<Banda>(altura);
    }
    return *banda;
}

}  // namespace

Banda& Relatorio::cabecalhoPagina(double altura) {
    return Cria(bandas_->cabecalhoPagina, altura);
}

Banda& Relatorio::cabecalhoColunas(double altura) {
    return Cria(bandas_->cabecalhoColunas, altura);
}

Banda& Relatorio::detalhe(double altura) {
    return Cria(bandas_->detalhe, altura);
}

Banda& Relatorio::resumo(double altura) {
    return Cria(bandas_->resumo, altura);
}

Banda& Relatorio::rodapePagina(double altura) {
    return Cria(bandas_->rodapePagina, altura);
}

// Every call appends a new group, even for an equal key.
Grupo& Relatorio::grupo(std::function<QString()> chave) {
    bandas_->grupos.emplace_back();
    bandas_->grupos.back().chave = std::move(chave);
    return bandas_->grupos.back();
}

// The counter is shared by both closures, so inicio can rewind it for another run. The previous
// inicio is kept and called after the reset. An inicio assigned after this call replaces the
// reset.
void Relatorio::defineLinhas(qsizetype quantidade, std::function<void(int)> posiciona) {
    auto proxima = std::make_shared<int>(0);
    const auto reinicio = inicio;
    inicio = [proxima, reinicio] {
        *proxima = 0;
        if (reinicio) {
            reinicio();
        }
    };
    proximaLinha = [proxima, quantidade, posiciona = std::move(posiciona)] {
        // With quantidade 3: posiciona(0), (1), (2), then false.
        if (*proxima >= quantidade) {
            return false;
        }
        posiciona((*proxima)++);
        return true;
    };
}

void Relatorio::novaPagina() {
    // Outside a run it does nothing.
    if (emExecucao_ != nullptr) {
        emExecucao_->pedeNovaPagina();
    }
}

int Relatorio::pagina() const {
    return emExecucao_ != nullptr ? emExecucao_->paginaAtual() : 0;
}

ModeloPaginas Relatorio::executa() {
    Composicao composicao(*this);
    return composicao.conclui();
}

std::function<QString()> TextoNumeroPagina(const Relatorio& relatorio, const QString& prefixo) {
    // Keeps a reference to the report, which must outlive the function. The page is read at each
    // call, and is 0 outside a run.
    return [&relatorio, prefixo]() -> QString {
        return prefixo + QString::number(relatorio.pagina());
    };
}

}  // namespace tavro

/*
 * Lays a report's bands out as positioned items on pages, one data row per call of avanca. For
 * each row, avanca finds the first group level whose key changed, may break the page, prints the
 * group headers from that level down and then the detail band. imprime runs a band's hooks and its
 * children. compoe turns a band into items measured from the band's own top. coloca places those
 * items at the cursor y_, breaking the page or cutting a band that is too tall, and emite copies
 * them onto the last page. y_, corpoTopo_, corpoBase_ and gruposAtivos_ carry the page state
 * between these calls.
 */
#include "reports/Composicao.h"

#include "reports/Fontes.h"
#include "reports/Relatorio.h"
#include "reports/RelatorioInterno.h"

#include <algorithm>
#include <utility>

namespace tavro {

// A band laid out at the page's left margin and its own top (y = 0), ready to be placed.
struct Composicao::BandaComposta {
    // At least the band's declared height, raised to the bottom of its lowest non-stretched item.
    Decimos altura = 0;
    // Item x already includes the left margin; y counts from the band's top.
    std::vector<ItemPagina> itens;
};

namespace {

// Only lines and rectangles can be shortened across a page break; text and pictures are never
// split.
bool Divisivel(const ItemPagina& item) {
    return item.tipo == ItemPagina::Tipo::Linha || item.tipo == ItemPagina::Tipo::Retangulo;
}

// A negative height counts as zero, so such an item ends at its own y: y = 30 with altura = -5
// gives 30.
Decimos Base(const ItemPagina& item) {
    return item.y + std::max(item.altura, 0);
}

// The lowest place at or above `limite` where the band can be cut without cutting a line of
// text or a picture; 0 when there is none.
Decimos Corte(const std::vector<ItemPagina>& itens, Decimos limite) {
    Decimos melhor = 0;
    // Candidates are the limit itself plus the bottom of every unsplittable item that ends at or
    // above it.
    std::vector<Decimos> candidatos{limite};
    for (const ItemPagina& item : itens) {
        if (!Divisivel(item) && Base(item) <= limite) {
            candidatos.push_back(Base(item));
        }
    }
    // A candidate wins when it is lower than the best so far and no text or picture starts above
    // it and ends below it. Example: limit 100, texts at 70–90 and 90–110; 100 is rejected because
    // the second text crosses it, and 90 is accepted.
    for (Decimos c : candidatos) {
        if (c <= melhor) {
            continue;
        }
        const bool corta = std::any_of(itens.begin(), itens.end(), [c](const ItemPagina& item) {
            return !Divisivel(item) && item.y < c && Base(item) > c;
        });
        if (!corta) {
            melhor = c;
        }
    }
    return melhor;
}

// Builds a non-text item from its geometry; the caller sets colours and flags.
ItemPagina Item(ItemPagina::Tipo tipo, Decimos x, Decimos y, Decimos largura, Decimos altura) {
    ItemPagina item;
    item.tipo = tipo;
    item.x = x;
    item.y = y;
    item.largura = largura;
    item.altura = altura;
    return item;
}

// Width and height come from the font's measures; `largura` is the element's box and is used only
// to align the text. Box x = 100, width 500, text 200: centred x = 250, right-aligned x = 400. A
// text wider than its box starts left of the box.
ItemPagina Texto(const QString& texto, const Fonte& fonte, const QColor& cor, Decimos x,
                 Decimos largura, Decimos y, Alinhamento alinhamento) {
    ItemPagina item;
    item.tipo = ItemPagina::Tipo::Texto;
    item.texto = texto;
    item.fonte = fonte;
    item.cor = cor;
    item.largura = LarguraTexto(texto, fonte);
    item.altura = AlturaLinha(fonte);
    item.y = y;
    switch (alinhamento) {
        case Alinhamento::Esquerda:
            item.x = x;
            break;
        case Alinhamento::Centro:
            item.x = x + (largura - item.largura) / 2;
            break;
        case Alinhamento::Direita:
            item.x = x + largura - item.largura;
            break;
    }
    return item;
}

}  // namespace

Composicao::Composicao(Relatorio& relatorio) : relatorio_(relatorio) {
    // Checked before anything is laid out, so a missing font stops the run before any page exists.
    VerificaFonteRelatorios();
    // The report points back to this run until the destructor clears the pointer.
    relatorio_.emExecucao_ = this;
    modelo_.titulo = relatorio_.titulo();
    modelo_.orientacao = relatorio_.orientacao();
    modelo_.larguraPagina = EmDecimos(relatorio_.larguraPagina());
    modelo_.alturaPagina = EmDecimos(relatorio_.alturaPagina());
    // Runs before the first page opens, so its effects are visible when the page headers are
    // composed.
    if (relatorio_.inicio) {
        relatorio_.inicio();
    }
    // The first page repeats no group headers.
    abrePagina(0);
}

Composicao::~Composicao() {
    relatorio_.emExecucao_ = nullptr;
}

int Composicao::paginasProntas() const {
    const int total = static_cast<int>(modelo_.paginas.size());
    // The last page is still being filled until the run ends: with 3 pages in the model, 2 are
    // ready.
    return terminada_ ? total : total - 1;
}

ModeloPaginas Composicao::conclui() {
    while (avanca()) {
    }
    // Leaves modelo_ moved-from.
    return std::move(modelo_);
}

bool Composicao::avanca() {
    if (terminada_) {
        return false;
    }
    const Relatorio::Bandas& b = *relatorio_.bandas_;
    bool temLinha;
    if (relatorio_.proximaLinha) {
        // Without proximaLinha, the report has exactly one row: the first call gets true, and
        // later calls get false.
        temLinha = relatorio_.proximaLinha();
    } else {
        temLinha = !linhaUnicaFeita_;
        linhaUnicaFeita_ = true;
    }
    if (!temLinha) {
        if (b.resumo) {
            // A page requested with pedeNovaPagina is honoured before the summary, and the active
            // groups' headers are repeated there.
            if (quebraPendente_) {
                quebraPagina(gruposAtivos_);
            }
            imprime(*b.resumo);
        }
        // Prints the last footer; fechaPagina prints it only once per page.
        fechaPagina();
        terminada_ = true;
        return false;
    }

    // The first group level whose key changed with this row; its headers and those below it
    // print again.
    const int niveis = static_cast<int>(b.grupos.size());
    // niveis means that no key changed.
    int mudou = niveis;
    QStringList chaves;
    for (const Grupo& g : b.grupos) {
        // A group without a key gets an empty key, so only the first row starts it.
        chaves << (g.chave ? g.chave() : QString());
    }
    for (int i = 0; i < niveis; ++i) {
        // On the first row every level counts as changed from level 0. Keys [A, X] after [A, Y]
        // give mudou = 1.
        if (primeiraLinha_ || chaves[i] != chaves_[i]) {
            mudou = i;
            break;
        }
    }
    bool quebra = quebraPendente_;
    // A group with novaPagina at or below the changed level forces a break, but not on the first
    // row or while the body is still empty, so no blank page is made.
    if (!primeiraLinha_ && y_ > corpoTopo_) {
        for (int i = mudou; i < niveis; ++i) {
            quebra = quebra || b.grupos[i].novaPagina;
        }
    }
    quebraPendente_ = false;
    chaves_ = chaves;
    // The new page repeats only the headers of the levels that continue; the changed levels'
    // headers print right after.
    gruposAtivos_ = mudou;  // the levels that continue
    if (quebra) {
        quebraPagina(mudou);
    }
    primeiraLinha_ = false;
    imprimeCabecalhosGrupos(mudou, niveis, false);
    // Every level is active while the detail prints, so a break inside it repeats all the headers.
    gruposAtivos_ = niveis;
    if (b.detalhe) {
        imprime(*b.detalhe);
    }
    return true;
}

// With soRepetidos, as called from abrePagina, only headers marked repeteCabecalho print, and they
// never force a break.
void Composicao::imprimeCabecalhosGrupos(int desde, int ate, bool soRepetidos) {
    const Relatorio::Bandas& b = *relatorio_.bandas_;
    const int ativos = gruposAtivos_;
    for (int i = desde; i < ate; ++i) {
        if (soRepetidos && !b.grupos[i].repeteCabecalho) {
            continue;
        }
        // A header pushed to the next page must not be repeated there by itself.
        gruposAtivos_ = i;
        const Banda& cabecalho = b.grupos[i].cabecalho;
        // A new group's header keeps its first row company: no header alone at a page's foot.
        const Decimos primeiraLinha = b.detalhe ? EmDecimos(b.detalhe->altura) : 0;
        if (!soRepetidos && y_ > corpoTopo_ &&
            y_ + compoe(cabecalho).altura + primeiraLinha > corpoBase_) {
            quebraPagina(i);
        }
        imprime(cabecalho);
    }
    // Restores the caller's level count, since each header lowered it while printing.
    gruposAtivos_ = ativos;
}

// The elements' calculo callbacks run here, so text computed from the page reflects the page
// current at the time of composing.
Composicao::BandaComposta Composicao::compoe(const Banda& banda) const {
    BandaComposta c;
    const Decimos margem = EmDecimos(relatorio_.margemEsquerda);
    const Decimos largura = EmDecimos(relatorio_.larguraUtil());
    c.altura = EmDecimos(banda.altura);
    std::vector<std::pair<size_t, const Elemento*>> esticados;
    for (const Elemento& e : banda.elementos()) {
        // Invisible elements add no items and do not raise the height.
        if (!e.visivel) {
            continue;
        }
        const Decimos x = margem + EmDecimos(e.x);
        const Decimos y = EmDecimos(e.y);
        switch (e.tipo) {
            case Elemento::Tipo::Rotulo:
            case Elemento::Tipo::Memo: {
                const QString texto = e.calculo ? e.calculo() : e.texto;
                const Decimos larguraElemento = EmDecimos(e.largura);
                // A Memo wraps to its width; a Rotulo stays one line however long it is.
                const QStringList linhas = e.tipo == Elemento::Tipo::Memo
                                               ? QuebraLinhas(texto, e.fonte, larguraElemento)
                                               : QStringList{texto};
                const Decimos passo = AlturaLinha(e.fonte);
                Decimos yLinha = y;
                for (const QString& linha : linhas) {
                    // Empty lines add no item but still advance yLinha, so blank lines keep their
                    // space.
                    if (!linha.isEmpty()) {
                        c.itens.push_back(Texto(linha, e.fonte, e.cor, x, larguraElemento, yLinha,
                                                e.alinhamento));
                    }
                    yLinha += passo;
                }
                // The band reaches the lower of the last line's end and the element's declared
                // bottom. With y = 20, three lines of step 45 and altura 100: 155 vs 120, so 155.
                c.altura = std::max(c.altura, std::max(yLinha, y + EmDecimos(e.altura)));
                break;
            }
            case Elemento::Tipo::Linha:
            case Elemento::Tipo::Retangulo: {
                ItemPagina item =
                    Item(e.tipo == Elemento::Tipo::Linha ? ItemPagina::Tipo::Linha
                                                         : ItemPagina::Tipo::Retangulo,
                         x, y, EmDecimos(e.largura), EmDecimos(e.altura));
                item.cor = e.cor;
                item.preenchimento = e.preenchimento;
                item.contorno = e.contorno;
                item.espessura = EmDecimos(e.espessura);
                // A stretched element does not raise the height; it is resized to the final band
                // bottom once every element is known.
                if (e.acompanhaBanda) {
                    esticados.emplace_back(c.itens.size(), &e);
                } else {
                    c.altura = std::max(c.altura, Base(item));
                }
                c.itens.push_back(item);
                break;
            }
            case Elemento::Tipo::Imagem: {
                ImagemCompartilhada imagem = e.calculoImagem ? e.calculoImagem() : e.imagem;
                if (!imagem) {
                    break;
                }
                ItemPagina item =
                    Item(ItemPagina::Tipo::Imagem, x, y, EmDecimos(e.largura), EmDecimos(e.altura));
                item.imagem = std::move(imagem);
                c.altura = std::max(c.altura, Base(item));
                c.itens.push_back(item);
                break;
            }
        }
    }
    // The stored indices are still valid because until here items are only appended; the
    // background is inserted at the front only afterwards.
    for (const auto& [indice, elemento] : esticados) {
        c.itens[indice].altura = c.altura - c.itens[indice].y;
    }
    // Inserted first, so it is drawn under every other item; it spans the usable width and the
    // whole band height.
    if (banda.fundo.isValid()) {
        ItemPagina fundo = Item(ItemPagina::Tipo::Retangulo, margem, 0, largura, c.altura);
        fundo.preenchimento = banda.fundo;
        fundo.contorno = false;
        c.itens.insert(c.itens.begin(), fundo);
    }
    // dx and dy are the line's extent from (x, y); the frame uses the final band height.
    const auto lado = [&](bool desenha, Decimos x, Decimos y, Decimos dx, Decimos dy) {
        if (!desenha) {
            return;
        }
        c.itens.push_back(Item(ItemPagina::Tipo::Linha, x, y, dx, dy));
    };
    lado(banda.moldura.topo, margem, 0, largura, 0);
    lado(banda.moldura.esquerda, margem, 0, 0, c.altura);
    lado(banda.moldura.direita, margem + largura, 0, 0, c.altura);
    // The base line lies exactly at y = altura with zero height, which is why emite and coloca
    // treat items lying on a cut specially.
    lado(banda.moldura.base, margem, c.altura, largura, 0);
    return c;
}

void Composicao::imprime(const Banda& banda) {
    // A band refused by antesDeImprimir skips itself and its children, but depoisDeImprimir still
    // runs.
    if (!banda.antesDeImprimir || banda.antesDeImprimir()) {
        coloca(banda, compoe(banda));
        for (const Banda& filha : banda.filhas()) {
            imprime(filha);
        }
    }
    if (banda.depoisDeImprimir) {
        banda.depoisDeImprimir();
    }
}

void Composicao::coloca(const Banda& banda, BandaComposta composta) {
    // No break when the body is still empty, which would only make another empty page.
    if (y_ + composta.altura > corpoBase_ && y_ > corpoTopo_) {
        quebraPagina(gruposAtivos_);
        // Texts computed from the page (its number) are taken again on the new page.
        composta = compoe(banda);
    }
    // Taller than what is left even of a fresh page: cut between lines of text.
    while (y_ + composta.altura > corpoBase_ && corpoBase_ > y_) {
        Decimos corte = Corte(composta.itens, corpoBase_ - y_);
        if (corte <= 0) {
            // No clean cut: cut at the remaining space. Text crossing it is emitted whole on this
            // page and dropped from the rest.
            corte = corpoBase_ - y_;
        }
        emite(composta, corte);
        std::vector<ItemPagina> resto;
        for (ItemPagina item : composta.itens) {
            // Items done above the cut are dropped, except a zero-height item lying exactly on it,
            // which moves to the top of the next part.
            if (Base(item) <= corte && !(item.y == corte && item.altura == 0)) {
                continue;
            }
            if (item.y < corte) {
                if (!Divisivel(item)) {
                    continue;  // already placed above the cut
                }
                // A rectangle at y = 50 with height 200 cut at 150 shows 100 here and continues at
                // y = 0 with height 100.
                item.altura -= corte - item.y;
                item.y = 0;
            } else {
                item.y -= corte;
            }
            resto.push_back(item);
        }
        composta.itens = std::move(resto);
        composta.altura -= corte;
        quebraPagina(gruposAtivos_);
    }
    emite(composta, composta.altura);
    y_ += composta.altura;
}

// Places the band's part above `ate` (band coordinates) at the cursor; the bottom frame line
// belongs to the part that ends the band.
void Composicao::emite(const BandaComposta& composta, Decimos ate) {
    // Always targets the last page, the one being filled.
    std::vector<ItemPagina>& itens = modelo_.paginas.back().itens;
    for (ItemPagina item : composta.itens) {
        // An item starting exactly at `ate` belongs to this part only when this part ends the
        // band.
        const bool naBase = item.y == ate && ate == composta.altura;
        if (item.y >= ate && !naBase) {
            continue;
        }
        // Splittable items are clipped at `ate`; text or a picture crossing it is emitted whole.
        if (Divisivel(item) && Base(item) > ate) {
            item.altura = ate - item.y;
        }
        item.y += y_;
        itens.push_back(item);
    }
}

void Composicao::abrePagina(int gruposRepetidos) {
    const Relatorio::Bandas& b = *relatorio_.bandas_;
    PaginaRelatorio pagina;
    // Pages are numbered from 1.
    pagina.numero = static_cast<int>(modelo_.paginas.size()) + 1;
    modelo_.paginas.push_back(std::move(pagina));
    rodapeImpresso_ = false;
    y_ = EmDecimos(relatorio_.margemTopo);
    corpoTopo_ = y_;
    const Decimos base = modelo_.alturaPagina - EmDecimos(relatorio_.margemBase);
    // The footer's composed height is reserved at open, so the body knows its bottom before it
    // fills.
    corpoBase_ = base - (b.rodapePagina ? compoe(*b.rodapePagina).altura : 0);
    // The page and column headers are emitted directly, never through coloca, so they never break
    // the page; only their direct children are printed.
    for (const Banda* banda : {b.cabecalhoPagina.get(), b.cabecalhoColunas.get()}) {
        if (banda != nullptr && (!banda->antesDeImprimir || banda->antesDeImprimir())) {
            const BandaComposta c = compoe(*banda);
            emite(c, c.altura);
            y_ += c.altura;
            for (const Banda& filha : banda->filhas()) {
                const BandaComposta f = compoe(filha);
                emite(f, f.altura);
                y_ += f.altura;
            }
        }
        if (banda != nullptr && banda->depoisDeImprimir) {
            banda->depoisDeImprimir();
        }
    }
    corpoTopo_ = y_;
    // Goes through imprime, so repeated group headers can still break the page.
    imprimeCabecalhosGrupos(0, gruposRepetidos, true);
}

void Composicao::fechaPagina() {
    const Relatorio::Bandas& b = *relatorio_.bandas_;
    // The flag stops a second footer when a run ends right after a break.
    if (rodapeImpresso_ || !b.rodapePagina) {
        return;
    }
    rodapeImpresso_ = true;
    const Banda& rodape = *b.rodapePagina;
    if (!rodape.antesDeImprimir || rodape.antesDeImprimir()) {
        const BandaComposta c = compoe(rodape);
        // The footer, composed again for the current page, sits against the bottom margin wherever
        // the body ended.
        y_ = modelo_.alturaPagina - EmDecimos(relatorio_.margemBase) - c.altura;
        emite(c, c.altura);
    }
    if (rodape.depoisDeImprimir) {
        rodape.depoisDeImprimir();
    }
}

void Composicao::quebraPagina(int gruposRepetidos) {
    // Closing before opening puts the footer on the old page; the new page resets the cursor.
    fechaPagina();
    abrePagina(gruposRepetidos);
}

}  // namespace tavro

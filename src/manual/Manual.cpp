/*
 * Generates the PDF user manual from the chapter folder. Each chapter becomes its own
 * QTextDocument, built from its Markdown and then styled. Its pictures are sized and given
 * numbered legends, its headings are numbered, and it is laid out on A4 pages measured in the PDF
 * writer's dots. The table of contents shows page numbers, so every chapter is laid out before
 * anything is painted. The pages then run as cover, table of contents, and each chapter starting
 * on a new page. Format lengths use screen-density units (FMm, FPt), while painting uses device
 * dots (Mm, Pt).
 */
#include "manual/Manual.h"

#include "base/Excecao.h"
#include "base/Versao.h"
#include "manual/Capitulos.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace tavro {

namespace {

// Layout units are the dots of the PDF writer.
constexpr int Resolucao = 300;
// At 300 dots per inch, 25.4 mm is 300 dots, so the A4 width of 210 mm becomes about 2480 dots.
double Mm(double mm) {
    return mm * Resolucao / 25.4;
}
// There are 72 points to the inch, so 10 pt is about 41.7 dots.
double Pt(double pt) {
    return pt * Resolucao / 72.0;
}

// The text layout takes the lengths of formats (margins, borders, picture sizes) in pixels of
// the default screen density and scales them to the device; page sizes and what it reports
// back are in device dots.
double DensidadeFormatos() {
    // This is the density the text layout treats as one format unit. It is taken once, from a 1×1
    // image, so FMm(25.4) equals this value.
    static const double dpi = QImage(1, 1, QImage::Format_RGB32).logicalDpiY();
    return dpi;
}
double FMm(double mm) {
    return mm * DensidadeFormatos() / 25.4;
}
double FPt(double pt) {
    return pt * DensidadeFormatos() / 72.0;
}

const QString FamiliaTexto = QStringLiteral("DejaVu Sans");
const QString FamiliaCodigo = QStringLiteral("DejaVu Sans Mono");
const QColor CorTitulo(0x1f, 0x3a, 0x5f);
const QColor CorDiscreta(0x5a, 0x5a, 0x5a);
const QColor CorFundoCodigo(0xf2, 0xf2, 0xf2);
const QColor CorFundoNota(0xfd, 0xf6, 0xe3);
const QColor CorCabecalhoTabela(0xdc, 0xe6, 0xf0);
const QColor CorBorda(0x9a, 0xa5, 0xb1);

// The A4 page in dots, about 2480 × 3508.
const QSizeF Pagina(Mm(210), Mm(297));
constexpr double MargemEsquerda = 22;  // millimetres
constexpr double MargemDireita = 20;
constexpr double MargemTopo = 24;
constexpr double MargemBase = 22;
// A screenshot pixel is printed at this density, unless the text width or the height limit
// asks for a smaller picture.
constexpr double DensidadeFigura = 120;
// A picture may use at most half the text height: (297 − 24 − 22) mm × 0.5 = 125.5 mm.
constexpr double FracaoAlturaFigura = 0.5;

// (210 − 22 − 20) mm = 168 mm, about 1984 dots.
double LarguraTexto() {
    return Pagina.width() - Mm(MargemEsquerda + MargemDireita);
}

double AlturaTexto() {
    return Pagina.height() - Mm(MargemTopo + MargemBase);
}

QFont Fonte(double pontos, bool negrito = false, const QString& familia = FamiliaTexto) {
    QFont f(familia);
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

// Built once, during static initialization, from AnoDeclaracao. It is printed on the left of every
// footer.
const QString RodapeTexto =
    QStringLiteral("TAVRO Municipal %1 — Manual do Usuário").arg(AnoDeclaracao);

// Applies `ajusta` to the character format of every fragment of a block.
void AjustaFragmentos(QTextDocument& doc, const QTextBlock& bloco,
                      const std::function<void(QTextCharFormat&)>& ajusta) {
    // Each fragment is rewritten through a cursor over exactly its own range. The callback
    // receives the fragment's current format, so it changes only what it touches.
    for (auto it = bloco.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        if (!frag.isValid()) {
            continue;
        }
        QTextCharFormat f = frag.charFormat();
        ajusta(f);
        QTextCursor c(&doc);
        c.setPosition(frag.position());
        c.setPosition(frag.position() + frag.length(), QTextCursor::KeepAnchor);
        c.setCharFormat(f);
    }
}

// Inline images show up in the block text as U+FFFC characters. A block made of nothing but those
// (after trimming) holds only pictures, while a picture inside a sentence fails the test.
bool SoFigura(const QTextBlock& bloco) {
    const QString texto = bloco.text().trimmed();
    return !texto.isEmpty() && texto.count(QChar::ObjectReplacementCharacter) == texto.size();
}

// colocaFiguras marks its legend blocks with UserProperty, and evitaQuebrasRuins reads that mark
// here to keep a picture together with its legend.
bool Legenda(const QTextBlock& bloco) {
    return bloco.blockFormat().property(QTextFormat::UserProperty).toBool();
}

// A chapter laid out on pages of its own.
struct Capitulo {
    // The heading text with its number, as in "3 Instalação". DesenhaCapitulo prints it in the
    // header of each later page of the chapter.
    QString titulo;  // with its number
    // QTextDocument is a QObject and cannot be copied. Holding it through unique_ptr lets a
    // Capitulo move into a vector while the QTextBlock handles in secoes still point into the same
    // document.
    std::unique_ptr<QTextDocument> doc;
    struct Secao {
        QString numero;
        QString titulo;
        // The heading block. GravaManual asks the finished layout which page this block landed on.
        QTextBlock bloco;
    };
    std::vector<Secao> secoes;
    // Stays 0 until GravaManual knows how many pages come before the chapter.
    int primeira = 0;  // its first physical page
};

// Turns one CapituloManual into a styled document that is laid out on the writer's pages. A single
// instance serves the whole manual, so figures_ keeps counting across chapters.
class Diagramador {
public:
    Diagramador(QPaintDevice* dispositivo, QString pasta)
        : dispositivo_(dispositivo), pasta_(std::move(pasta)) {}

    Capitulo monta(const CapituloManual& fonte, int numero);

private:
    void numeraTitulos(Capitulo& c, int numero);
    void estilizaBlocos(QTextDocument& doc);
    void colocaFiguras(QTextDocument& doc, const CapituloManual& fonte);
    void estilizaTabelas(QTextDocument& doc);
    static void evitaQuebrasRuins(QTextDocument& doc);

    QPaintDevice* dispositivo_;
    QString pasta_;
    // The last figure number given out. Because it is never reset, a chapter's first figure
    // follows the previous chapter's last one.
    int figuras_ = 0;
};

// The order matters. Styling, tables, pictures and numbering all edit the document while it has no
// paint device. The paint device and page size come next, and break fixing comes last because it
// reads page positions from the finished layout.
Capitulo Diagramador::monta(const CapituloManual& fonte, int numero) {
    Capitulo c;
    c.doc = std::make_unique<QTextDocument>();
    QTextDocument& doc = *c.doc;
    doc.setDefaultFont(Fonte(10));
    // The GitHub dialect is needed for the pipe tables that estilizaTabelas styles.
    doc.setMarkdown(fonte.markdown, QTextDocument::MarkdownDialectGitHub);
    QTextFrameFormat raiz = doc.rootFrame()->frameFormat();
    // These margins are format lengths, in screen-density units. The layout scales them to dots,
    // so they match the Mm() values used when painting headers and footers.
    raiz.setLeftMargin(FMm(MargemEsquerda));
    raiz.setRightMargin(FMm(MargemDireita));
    raiz.setTopMargin(FMm(MargemTopo));
    raiz.setBottomMargin(FMm(MargemBase));
    doc.rootFrame()->setFrameFormat(raiz);

    // Styled before the layout exists: otherwise every change of a format lays the text out
    // again.
    estilizaBlocos(doc);
    estilizaTabelas(doc);
    colocaFiguras(doc, fonte);
    numeraTitulos(c, numero);
    // From this point the layout measures in the PDF's 300-dot units, and setPageSize expects
    // dots.
    doc.documentLayout()->setPaintDevice(dispositivo_);
    doc.setPageSize(Pagina);
    evitaQuebrasRuins(doc);
    return c;
}

// Level 1 gets the chapter number; level 2 gets "chapter.k", with k counting from 1 in document
// order; deeper headings get no number. Example: chapter 3 with two "##" headings gives "3.1" and
// "3.2".
void Diagramador::numeraTitulos(Capitulo& c, int numero) {
    int secao = 0;
    for (QTextBlock b = c.doc->begin(); b.isValid(); b = b.next()) {
        const int nivel = b.blockFormat().headingLevel();
        QString rotulo;
        if (nivel == 1) {
            rotulo = QString::number(numero);
        } else if (nivel == 2) {
            rotulo = QStringLiteral("%1.%2").arg(numero).arg(++secao);
        } else {
            continue;
        }
        // The title is read before the label is inserted, so the section list and c.titulo hold
        // the plain text.
        const QString titulo = b.text().trimmed();
        QTextCursor cursor(b);
        // The label and title are separated by two spaces, the same as the table-of-contents lines
        // built from these entries.
        cursor.insertText(rotulo + QStringLiteral("  "));
        if (nivel == 1) {
            c.titulo = rotulo + QLatin1Char(' ') + titulo;
        } else {
            c.secoes.push_back({rotulo, titulo, b});
        }
    }
}

// The if chain sets the priority: heading level first, then code, then table cell, then plain
// text. Lists and notes are handled only inside plain text. Block formats are set first, and then
// every text fragment gets the font family, size, weight and colour chosen for the block.
void Diagramador::estilizaBlocos(QTextDocument& doc) {
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QTextBlockFormat bf = b.blockFormat();
        const int nivel = bf.headingLevel();
        const bool emTabela = QTextCursor(b).currentTable() != nullptr;
        // Any one of these three markers counts a block as code.
        const bool codigo = bf.hasProperty(QTextFormat::BlockCodeFence) ||
                            bf.hasProperty(QTextFormat::BlockCodeLanguage) ||
                            bf.nonBreakableLines();
        // A block quote of any depth becomes a shaded note.
        const bool nota = bf.hasProperty(QTextFormat::BlockQuoteLevel) &&
                          bf.intProperty(QTextFormat::BlockQuoteLevel) > 0;
        // Table text defaults to 9 pt and everything else to 10 pt; each branch below overrides
        // this where it needs to.
        double pontos = emTabela ? 9 : 10;
        bool negrito = false;
        QColor cor = Qt::black;
        if (nivel == 1) {
            pontos = 20;
            negrito = true;
            cor = CorTitulo;
            bf.setTopMargin(0);
            bf.setBottomMargin(FPt(16));
        } else if (nivel == 2) {
            pontos = 13.5;
            negrito = true;
            cor = CorTitulo;
            bf.setTopMargin(FPt(16));
            bf.setBottomMargin(FPt(6));
        } else if (nivel >= 3) {
            pontos = 11;
            negrito = true;
            bf.setTopMargin(FPt(10));
            bf.setBottomMargin(FPt(4));
        } else if (codigo) {
            pontos = 8.5;
            bf.setBackground(CorFundoCodigo);
            bf.setLeftMargin(FPt(6));
            bf.setTopMargin(FPt(2));
            bf.setBottomMargin(FPt(8));
        } else if (emTabela) {
            bf.setTopMargin(0);
            bf.setBottomMargin(0);
        } else {
            bf.setTopMargin(0);
            // List items get 3 pt of space below them and paragraphs 7 pt, so the items of a list
            // stay close together.
            bf.setBottomMargin(b.textList() != nullptr ? FPt(3) : FPt(7));
            bf.setLineHeight(118, QTextBlockFormat::ProportionalHeight);
            if (nota) {
                bf.setBackground(CorFundoNota);
                bf.setLeftMargin(FPt(8));
                bf.setRightMargin(FPt(8));
            }
        }
        QTextCursor(b).setBlockFormat(bf);
        AjustaFragmentos(doc, b, [&](QTextCharFormat& f) {
            // Image fragments keep their format untouched, because it holds the picture name and
            // size that colocaFiguras uses.
            if (f.isImageFormat()) {
                return;
            }
            // Inline code in body text is set in the monospace family one point smaller: 9 pt in a
            // paragraph, 8 pt in a table cell. Code blocks keep 8.5 pt.
            const bool fixa = codigo || f.fontFixedPitch();
            // The Markdown import may leave a relative size adjustment on the format. Clearing it
            // keeps the explicit point size exact.
            f.clearProperty(QTextFormat::FontSizeAdjustment);
            f.setFontFamilies(QStringList{fixa ? FamiliaCodigo : FamiliaTexto});
            f.setFontPointSize(fixa && !codigo && nivel == 0 ? pontos - 1 : pontos);
            if (negrito) {
                f.setFontWeight(QFont::Bold);
            }
            if (nivel > 0) {
                f.setForeground(cor);
            }
        });
    }
}

void Diagramador::estilizaTabelas(QTextDocument& doc) {
    // Only tables directly in the root frame are styled.
    for (QTextFrame* quadro : doc.rootFrame()->childFrames()) {
        auto* tabela = qobject_cast<QTextTable*>(quadro);
        if (tabela == nullptr) {
            continue;
        }
        QTextTableFormat tf = tabela->format();
        tf.setBorder(FPt(0.6));
        tf.setBorderBrush(CorBorda);
        tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        tf.setBorderCollapse(true);
        tf.setCellSpacing(0);
        tf.setCellPadding(FPt(3.5));
        tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        // A header row repeats at the top of each page when a table spans pages.
        tf.setHeaderRowCount(1);
        tf.setTopMargin(FPt(4));
        tf.setBottomMargin(FPt(10));
        // The first column names a thing, the last says what to know or do about it.
        QList<QTextLength> larguras;
        const int colunas = tabela->columns();
        for (int i = 0; i < colunas; ++i) {
            // Two-column tables are split 38/62. Any other count shares the width evenly, so three
            // columns get 33.3% each.
            const double parte = colunas == 2 ? (i == 0 ? 38 : 62) : 100.0 / colunas;
            larguras << QTextLength(QTextLength::PercentageLength, parte);
        }
        tf.setColumnWidthConstraints(larguras);
        tabela->setFormat(tf);
        // Thin rules between the cells (a collapsed table draws only what its cells ask for).
        for (int lin = 0; lin < tabela->rows(); ++lin) {
            for (int col = 0; col < colunas; ++col) {
                QTextTableCell celula = tabela->cellAt(lin, col);
                QTextTableCellFormat cf = celula.format().toTableCellFormat();
                cf.setBorder(FPt(0.5));
                cf.setBorderBrush(CorBorda);
                cf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
                celula.setFormat(cf);
            }
        }
        // The first row is shaded. Its bold weight is merged over the cell's text, so italics and
        // other formats already there survive.
        for (int col = 0; col < colunas; ++col) {
            QTextTableCell celula = tabela->cellAt(0, col);
            QTextCharFormat cf = celula.format();
            cf.setBackground(CorCabecalhoTabela);
            celula.setFormat(cf);
            QTextCursor c = celula.firstCursorPosition();
            c.setPosition(celula.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            QTextCharFormat negrito;
            negrito.setFontWeight(QFont::Bold);
            c.mergeCharFormat(negrito);
        }
    }
}

void Diagramador::colocaFiguras(QTextDocument& doc, const CapituloManual& fonte) {
    // The legends, by picture, from the chapter's text.
    QHash<QString, QString> legendas;
    // Captures the alt text and the path, so each path maps to its legend. If one path appears
    // twice, the later alt text wins.
    static const QRegularExpression figura(QStringLiteral(R"(!\[([^\]]*)\]\(([^)\s]+)[^)]*\))"));
    for (auto it = figura.globalMatch(fonte.markdown); it.hasNext();) {
        const auto m = it.next();
        legendas.insert(m.captured(2), m.captured(1).trimmed());
    }

    // Converts dots to format units. The limits below are the text width and half the text height,
    // both in the units the image format expects.
    const double paraFormato = DensidadeFormatos() / Resolucao;
    const double larguraMaxima = LarguraTexto() * paraFormato;
    const double alturaMaxima = AlturaTexto() * FracaoAlturaFigura * paraFormato;
    std::vector<QTextBlock> blocosFigura;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        bool temFigura = false;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid() || !frag.charFormat().isImageFormat()) {
                continue;
            }
            temFigura = true;
            QTextImageFormat f = frag.charFormat().toImageFormat();
            const QString nome = f.name();
            const QString caminho = QDir(pasta_).filePath(nome);
            QImage imagem;
            // A missing or undecodable picture stops the whole manual. The message names the
            // chapter and says which of the two cases happened.
            if (!QFileInfo(caminho).isFile() || !imagem.load(caminho)) {
                throw Excecao(QStringLiteral("O capítulo \"%1\" mostra a figura \"%2\", que %3.")
                                  .arg(QFileInfo(fonte.arquivo).fileName(), nome,
                                       QFileInfo(caminho).isFile()
                                           ? QStringLiteral("não pôde ser lida")
                                           : QStringLiteral("não existe")));
            }
            // The image is registered under the exact name the fragment uses, so the layout draws
            // this loaded image.
            doc.addResource(QTextDocument::ImageResource, QUrl(nome), imagem);
            double largura = imagem.width() * DensidadeFormatos() / DensidadeFigura;
            double altura = imagem.height() * DensidadeFormatos() / DensidadeFigura;
            // Example: a 1200×800 screenshot at 120 per inch is 10 × 6.67 inches. The 6.61-inch
            // text width gives 0.661, and the 4.94-inch height limit gives 0.74. The smallest
            // factor, 0.661, wins, and the 1.0 term means a picture is never enlarged.
            const double escala = std::min({1.0, larguraMaxima / largura, alturaMaxima / altura});
            largura *= escala;
            altura *= escala;
            f.setWidth(largura);
            f.setHeight(altura);
            QTextCursor c(&doc);
            c.setPosition(frag.position());
            c.setPosition(frag.position() + frag.length(), QTextCursor::KeepAnchor);
            c.setCharFormat(f);
        }
        // Only blocks that hold pictures alone get centred and captioned. A picture inside a
        // sentence is sized but gets no legend.
        if (temFigura && SoFigura(b)) {
            blocosFigura.push_back(b);
        }
    }
    // Centred, with the numbered legend below, from the last one (the blocks ahead stay put).
    std::vector<QString> textos;
    for (const QTextBlock& b : blocosFigura) {
        const QString nome = b.begin().fragment().charFormat().toImageFormat().name();
        const QString legenda = legendas.value(nome);
        // Numbers are handed out in document order here, before the backward pass. A picture with
        // empty alt text gets no legend and uses up no number.
        textos.push_back(legenda.isEmpty()
                             ? QString()
                             : QStringLiteral("Figura %1: %2").arg(++figuras_).arg(legenda));
    }
    // Counts from size−1 down to 0 and does nothing when the list is empty.
    for (size_t i = blocosFigura.size(); i-- > 0;) {
        QTextCursor c(blocosFigura[i]);
        QTextBlockFormat bf = blocosFigura[i].blockFormat();
        bf.setAlignment(Qt::AlignHCenter);
        bf.setTopMargin(FPt(4));
        // A picture is followed by 3 pt when its legend comes next, or by 10 pt when it stands
        // alone.
        bf.setBottomMargin(FPt(textos[i].isEmpty() ? 10 : 3));
        bf.setLineHeight(100, QTextBlockFormat::ProportionalHeight);
        c.setBlockFormat(bf);
        if (textos[i].isEmpty()) {
            continue;
        }
        c.movePosition(QTextCursor::EndOfBlock);
        QTextBlockFormat lf;
        lf.setAlignment(Qt::AlignHCenter);
        lf.setBottomMargin(FPt(12));
        // The mark that Legenda() reads.
        lf.setProperty(QTextFormat::UserProperty, true);
        QTextCharFormat cf;
        cf.setFont(Fonte(8.5));
        cf.setFontItalic(true);
        cf.setForeground(CorDiscreta);
        // The new legend block goes right after the picture's block and takes the italic 8.5 pt
        // grey format.
        c.insertBlock(lf, cf);
        c.insertText(textos[i]);
    }
}

// The page of a block's first line (the layout moves a line that does not fit to the next page,
// leaving the block's own rectangle behind).
int PaginaDoBloco(const QTextDocument& doc, const QTextBlock& b, bool ultimaLinha = false) {
    // The block's rectangle alone can sit on the previous page, so the middle of its first line,
    // or its last line when ultimaLinha is set, is added to its top.
    const QRectF r = doc.documentLayout()->blockBoundingRect(b);
    const QTextLayout* layout = b.layout();
    double y = r.top();
    if (layout != nullptr && layout->lineCount() > 0) {
        const QTextLine linha = layout->lineAt(ultimaLinha ? layout->lineCount() - 1 : 0);
        y += linha.y() + linha.height() / 2;
    }
    // Page index from 0. Example: with a page height of 3508 dots, a line centred at y = 3600 is
    // on page 1.
    return static_cast<int>(std::floor(y / doc.pageSize().height()));
}

// Each pass fixes the first bad break it finds and then starts again from the top, because the
// layout after that point has changed. It stops after a clean pass or after 200 passes.
void Diagramador::evitaQuebrasRuins(QTextDocument& doc) {
    // A heading keeps its lines and the first line of what follows it; a picture keeps its
    // legend. Each fix
    // moves a block to the next page, which can only push later blocks: repeat until none.
    for (int volta = 0; volta < 200; ++volta) {
        bool mudou = false;
        for (QTextBlock b = doc.begin(); b.isValid() && !mudou; b = b.next()) {
            const QTextBlock seguinte = b.next();
            if (!seguinte.isValid()) {
                break;
            }
            // Level-1 headings are not checked.
            const bool junto = b.blockFormat().headingLevel() >= 2 || Legenda(seguinte);
            // A heading of two lines is whole on one page, as is a heading with what follows.
            const int pagina = PaginaDoBloco(doc, b);
            // A block is skipped when it already has a break policy, so no block is moved twice.
            // It is also skipped when its first line, its last line and the next block's first
            // line share one page.
            if (!junto || b.blockFormat().pageBreakPolicy() != QTextFormat::PageBreak_Auto ||
                (PaginaDoBloco(doc, b, true) == pagina && PaginaDoBloco(doc, seguinte) == pagina)) {
                continue;
            }
            QTextBlockFormat bf = b.blockFormat();
            // Pushes the whole block to the top of the next page, taking along what follows it.
            bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(b).setBlockFormat(bf);
            // The layout would take the change for the block alone; everything after it moves.
            doc.markContentsDirty(b.position(), doc.characterCount() - b.position());
            // Ends this pass at once: every later position is stale until the layout runs again.
            mudou = true;
        }
        if (!mudou) {
            return;
        }
    }
}

// --- pages -----------------------------------------------------------------------------------

class Paginas {
public:
    // The PDF already has a page open when painting begins. All page changes go through this
    // counter, so the numbers in the footers match the numbers computed in GravaManual.
    Paginas(QPdfWriter& escritor, QPainter& painter) : escritor_(escritor), painter_(painter) {}

    // Starts the next physical page (the first one is open from the start) and returns its number.
    int nova() {
        // The first call only counts the page that is already open. Later calls open a new one.
        if (numero_ > 0) {
            escritor_.newPage();
        }
        return ++numero_;
    }

    void rodape(int numero) {
        // The footer rule lies 8 mm below the bottom text margin, with its text 1.5 mm under the
        // rule: the manual's name on the left and "Página N" on the right.
        const double y = Pagina.height() - Mm(MargemBase) + Mm(8);
        painter_.setPen(QPen(CorBorda, Pt(0.5)));
        painter_.drawLine(QPointF(Mm(MargemEsquerda), y),
                          QPointF(Pagina.width() - Mm(MargemDireita), y));
        painter_.setPen(CorDiscreta);
        painter_.setFont(Fonte(8));
        const QRectF faixa(Mm(MargemEsquerda), y + Mm(1.5), LarguraTexto(), Mm(6));
        painter_.drawText(faixa, Qt::AlignLeft | Qt::AlignTop, RodapeTexto);
        painter_.drawText(faixa, Qt::AlignRight | Qt::AlignTop,
                          QStringLiteral("Página %1").arg(numero));
    }

    void cabecalho(const QString& texto) {
        // The chapter title sits 9 mm above the top text margin, right-aligned above a thin rule.
        const double y = Mm(MargemTopo) - Mm(9);
        painter_.setPen(CorDiscreta);
        painter_.setFont(Fonte(8));
        painter_.drawText(QRectF(Mm(MargemEsquerda), y - Mm(5), LarguraTexto(), Mm(5)),
                          Qt::AlignRight | Qt::AlignBottom, texto);
        painter_.setPen(QPen(CorBorda, Pt(0.5)));
        painter_.drawLine(QPointF(Mm(MargemEsquerda), y + Mm(1)),
                          QPointF(Pagina.width() - Mm(MargemDireita), y + Mm(1)));
    }

private:
    QPdfWriter& escritor_;
    QPainter& painter_;
    int numero_ = 0;
};

// A coloured band from 40 to 102 mm holds the name, subtitle and description in white. An optional
// screenshot is fitted inside 150 × 120 mm keeping its aspect ratio and centred at 118 mm, and the
// year and version text moves to 14 mm below it. Without the screenshot, that text sits at 120 mm.
void DesenhaCapa(QPainter& p, const QString& versao, const QString& pasta) {
    const double largura = Pagina.width();
    p.fillRect(QRectF(0, Mm(40), largura, Mm(62)), CorTitulo);
    p.setPen(Qt::white);
    p.setFont(Fonte(34, true));
    p.drawText(QRectF(Mm(MargemEsquerda), Mm(50), largura, Mm(18)),
               Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("TAVRO Municipal %1").arg(AnoDeclaracao));
    p.setFont(Fonte(20));
    p.drawText(QRectF(Mm(MargemEsquerda), Mm(72), largura, Mm(12)),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Manual do Usuário"));
    p.setFont(Fonte(11));
    p.drawText(QRectF(Mm(MargemEsquerda), Mm(86), largura, Mm(8)), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Declaração da receita e das despesas com educação do município"));

    // The program's main window, when the folder has its picture.
    QImage capa(QDir(pasta).filePath(QStringLiteral("imagens/capa.png")));
    double yTexto = Mm(120);
    if (!capa.isNull()) {
        const QSizeF tamanho = QSizeF(capa.size()).scaled(Mm(150), Mm(120), Qt::KeepAspectRatio);
        const QRectF alvo(QPointF((largura - tamanho.width()) / 2, Mm(118)), tamanho);
        p.drawImage(alvo, capa);
        p.setPen(QPen(CorBorda, Pt(0.6)));
        p.drawRect(alvo);
        yTexto = alvo.bottom() + Mm(14);
    }
    p.setPen(Qt::black);
    p.setFont(Fonte(11));
    p.drawText(QRectF(Mm(MargemEsquerda), yTexto, LarguraTexto(), Mm(30)),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("Ano-base %1\nPrograma versão %2").arg(AnoDeclaracao).arg(versao));
}

// The table of contents: where each entry goes (page index from 0, y) for a given start.
struct LinhaSumario {
    // Page index from 0 within the table of contents, and the entry's top in dots.
    int pagina;
    double y;
};

std::vector<LinhaSumario> DistribuiSumario(const std::vector<EntradaSumario>& entradas) {
    std::vector<LinhaSumario> linhas;
    // The first page starts 40 pt below the top margin to leave room for the "Sumário" title.
    // Later pages start at the margin.
    const double inicio = Mm(MargemTopo) + Pt(40);
    const double fim = Pagina.height() - Mm(MargemBase);
    int pagina = 0;
    double y = inicio;
    for (const EntradaSumario& e : entradas) {
        // Chapters take 21 pt and sections 15 pt. An entry that would cross the bottom margin
        // starts the next page. Example: about 237 mm is free on the first page, which holds 44
        // section lines.
        const double altura = e.nivel == 1 ? Pt(21) : Pt(15);
        if (y + altura > fim) {
            ++pagina;
            y = Mm(MargemTopo);
        }
        linhas.push_back({pagina, y});
        y += altura;
    }
    return linhas;
}

int PaginasSumario(const std::vector<EntradaSumario>& entradas) {
    const auto linhas = DistribuiSumario(entradas);
    // Reports 1 page even when there are no entries.
    return linhas.empty() ? 1 : linhas.back().pagina + 1;
}

void DesenhaSumario(QPainter& p, Paginas& paginas, const std::vector<EntradaSumario>& entradas) {
    const auto linhas = DistribuiSumario(entradas);
    int atual = -1;
    for (size_t i = 0; i < entradas.size(); ++i) {
        const EntradaSumario& e = entradas[i];
        // A page opens whenever the page index changes. Since this uses the same distribution, the
        // pages drawn equal PaginasSumario, which GravaManual reserved.
        if (linhas[i].pagina != atual) {
            atual = linhas[i].pagina;
            const int numero = paginas.nova();
            paginas.rodape(numero);
            if (atual == 0) {
                p.setPen(CorTitulo);
                p.setFont(Fonte(20, true));
                p.drawText(QRectF(Mm(MargemEsquerda), Mm(MargemTopo), LarguraTexto(), Pt(30)),
                           Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Sumário"));
            }
        }
        const bool capitulo = e.nivel == 1;
        const QFont fonte = Fonte(capitulo ? 11 : 10, capitulo);
        const QFontMetricsF m(fonte, p.device());
        // A chapter line drops 6 pt inside its 21-pt slot, which puts space above it.
        const double y = linhas[i].y + (capitulo ? Pt(6) : 0);
        // Sections are indented 8 mm under their chapter.
        const double x = Mm(MargemEsquerda) + (capitulo ? 0 : Mm(8));
        const double direita = Pagina.width() - Mm(MargemDireita);
        const QString rotulo = e.numero + QStringLiteral("  ") + e.titulo;
        const QString pagina = QString::number(e.pagina);
        p.setFont(fonte);
        p.setPen(capitulo ? CorTitulo : Qt::black);
        p.drawText(QPointF(x, y + m.ascent()), rotulo);
        p.drawText(QPointF(direita - m.horizontalAdvance(pagina), y + m.ascent()), pagina);
        // Dot leaders between the title and its page.
        const double inicio = x + m.horizontalAdvance(rotulo) + Mm(2);
        const double fimPontos = direita - m.horizontalAdvance(pagina) - Mm(2);
        const double ponto = m.horizontalAdvance(QStringLiteral("."));
        if (fimPontos > inicio && ponto > 0) {
            p.setPen(CorDiscreta);
            // The dots are counted and pushed right, so they end exactly 2 mm before the page
            // number. Example: a 100-dot gap with 12-dot periods gives 8 dots starting at
            // fimPontos − 96.
            const int quantos = static_cast<int>((fimPontos - inicio) / ponto);
            p.drawText(QPointF(fimPontos - quantos * ponto, y + m.ascent()),
                       QString(quantos, QLatin1Char('.')));
        }
    }
}

void DesenhaCapitulo(QPainter& p, Paginas& paginas, const Capitulo& c) {
    const QTextDocument& doc = *c.doc;
    const double altura = Pagina.height();
    for (int i = 0; i < doc.pageCount(); ++i) {
        const int numero = paginas.nova();
        p.save();
        // The layout is one tall strip. Shifting up by i page heights and clipping to that band
        // cuts out layout page i as a single PDF page.
        p.translate(0, -i * altura);
        const QRectF recorte(0, i * altura, Pagina.width(), altura);
        p.setClipRect(recorte);
        QAbstractTextDocumentLayout::PaintContext contexto;
        contexto.clip = recorte;
        // Text without a colour of its own is painted black.
        contexto.palette.setColor(QPalette::Text, Qt::black);
        doc.documentLayout()->draw(&p, contexto);
        p.restore();
        // The header is drawn after restore, in page coordinates, and only from the chapter's
        // second page, since the first page opens with the title.
        if (i > 0) {
            paginas.cabecalho(c.titulo);
        }
        paginas.rodape(numero);
    }
}

}  // namespace

ManualGerado GravaManual(const QString& pastaFonte, const QString& saida, const QString& versao) {
    // The chapters are read first, so a bad folder throws before the output file is opened.
    const std::vector<CapituloManual> fontes = LeCapitulosManual(pastaFonte);

    // QSaveFile replaces the target only on commit. An exception before that point leaves any
    // existing manual untouched.
    QSaveFile arquivo(saida);
    if (!arquivo.open(QIODevice::WriteOnly)) {
        throw Excecao(QStringLiteral("Não foi possível gravar o manual em \"%1\": %2")
                          .arg(QDir::toNativeSeparators(saida), arquivo.errorString()));
    }
    QPdfWriter escritor(&arquivo);
    // Matches Resolucao, so the Mm and Pt values line up with the writer's coordinates.
    escritor.setResolution(Resolucao);
    // Zero margins put the origin at the paper's corner. The margins come from the documents and
    // the Mm() offsets instead.
    escritor.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    escritor.setTitle(QStringLiteral("Manual do TAVRO Municipal %1").arg(AnoDeclaracao));
    escritor.setCreator(QStringLiteral("TAVRO Municipal"));

    // Lay every chapter out first: the table of contents needs their pages.
    Diagramador diagramador(&escritor, pastaFonte);
    // Every chapter is laid out before painting, so each page count is known first.
    std::vector<Capitulo> capitulos;
    for (size_t i = 0; i < fontes.size(); ++i) {
        capitulos.push_back(diagramador.monta(fontes[i], static_cast<int>(i) + 1));
    }
    ManualGerado gerado;
    for (size_t i = 0; i < capitulos.size(); ++i) {
        const Capitulo& c = capitulos[i];
        // The number and the title are kept apart so the table of contents can place them. Page 0
        // is filled in below.
        gerado.sumario.push_back({1, QString::number(i + 1), fontes[i].titulo, 0});
        for (const Capitulo::Secao& s : c.secoes) {
            gerado.sumario.push_back({2, s.numero, s.titulo, 0});
        }
    }
    // Page 1 is the cover and the table of contents follows it. Example: with 2 contents pages,
    // pagina is 3 and chapter 1 starts on page 4; if it has 5 pages, chapter 2 starts on page 9.
    int pagina = 1 + PaginasSumario(gerado.sumario);
    size_t entrada = 0;
    for (Capitulo& c : capitulos) {
        c.primeira = pagina + 1;
        gerado.sumario[entrada++].pagina = c.primeira;
        for (const Capitulo::Secao& s : c.secoes) {
            // Read after evitaQuebrasRuins, so any forced breaks are already counted.
            gerado.sumario[entrada++].pagina = c.primeira + PaginaDoBloco(*c.doc, s.bloco);
        }
        pagina += c.doc->pageCount();
    }
    // The number of the last page, which is also the page count.
    gerado.paginas = pagina;

    QPainter painter(&escritor);
    Paginas paginas(escritor, painter);
    // Opens the count at the cover page, 1, without a newPage.
    paginas.nova();
    DesenhaCapa(painter, versao, pastaFonte);
    DesenhaSumario(painter, paginas, gerado.sumario);
    for (const Capitulo& c : capitulos) {
        DesenhaCapitulo(painter, paginas, c);
    }
    // Ending the painter finishes the PDF data before commit moves it into place.
    painter.end();
    if (!arquivo.commit()) {
        throw Excecao(QStringLiteral("Não foi possível gravar o manual em \"%1\": %2")
                          .arg(QDir::toNativeSeparators(saida), arquivo.errorString()));
    }
    return gerado;
}

}  // namespace tavro

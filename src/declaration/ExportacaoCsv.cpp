/*
 * Exports the folder tree, whole or from one node down, as semicolon-separated lines. Institution
 * lines come first; then each node gets a "T" line with its path, and each spreadsheet gets a
 * header, one "V" line per item and a "T" line per accumulator. Exportacao walks the tree and
 * writes through one of two sinks with the same methods: SaidaTexto builds a QString, and
 * SaidaArquivo streams Windows-1252 bytes through a buffer into a QSaveFile. ExportaCSV asks for
 * the scope and the file, confirms an overwrite and reports failure or success to the user.
 */
#include "declaration/ExportacaoCsv.h"

#include "base/Excecao.h"
#include "base/InteracaoUsuario.h"
#include "base/Log.h"
#include "base/NomesArquivos.h"
#include "base/TextoWindows1252.h"
#include "model/Consolidacao.h"
#include "model/Instituicao.h"
#include "model/Pasta.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace tavro {

namespace {

const QLatin1Char Separador(';');

// The characters that would end a field or a line of the output.
bool QuebraCampo(QChar c) {
    return c == Separador || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// A free text in a field: a ";" or a line break would move the fields after it, and becomes
// "," or a blank.
QChar NoCampo(QChar c) {
    // For example "a;b" becomes "a,b", and a CR or LF becomes a space.
    return c == Separador ? QLatin1Char(',') : QuebraCampo(c) ? QLatin1Char(' ') : c;
}

// Where the export goes. Both forms take the same pieces: free texts (campo: trimmed, with
// NoCampo applied), texts as they are, and ASCII.

// The text, for the callers that show or compare it.
class SaidaTexto {
public:
    SaidaTexto() { t_.reserve(1 << 20); }  // a declaration's export runs to megabytes
    void texto(QStringView s) { t_ += s; }
    void ascii(QLatin1StringView s) { t_ += s; }
    void ascii(char c) { t_ += QLatin1Char(c); }
    void campo(QStringView s) {
        const QStringView aparado = s.trimmed();
        // Trims first, then replaces only inside the part just appended, so earlier output is left
        // as it was.
        const qsizetype inicio = t_.size();
        t_ += aparado;
        for (qsizetype i = inicio; i < t_.size(); ++i) {
            if (QuebraCampo(t_.at(i))) {
                t_[i] = NoCampo(t_.at(i));
            }
        }
    }
    QString resultado() { return std::move(t_); }

private:
    QString t_;
};

// The file's bytes in Windows-1252, converted piece by piece into a buffer that goes to the
// file whenever it fills: the export never exists whole in memory, neither as text nor as
// bytes.
class SaidaArquivo {
public:
    // The buffer is allocated at full Capacidade (256 KiB) up front; n_ counts the bytes in use,
    // not the string's size.
    explicit SaidaArquivo(QSaveFile& arquivo) : arquivo_(arquivo), b_(Capacidade, '\0') {}
    void texto(QStringView s) {
        // Reserves one byte per UTF-16 unit of s, the room EscreveWindows1252 is given to write
        // into.
        garante(s.size());
        n_ += EscreveWindows1252(s, b_.data() + n_);
    }
    void ascii(QLatin1StringView s) {
        garante(s.size());
        std::memcpy(b_.data() + n_, s.data(), static_cast<size_t>(s.size()));
        n_ += s.size();
    }
    void ascii(char c) {
        garante(1);
        b_[static_cast<size_t>(n_++)] = c;
    }
    void campo(QStringView s) {
        const QStringView aparado = s.trimmed();
        garante(aparado.size());
        char* inicio = b_.data() + n_;
        const qsizetype n = EscreveWindows1252(aparado, inicio);
        // ";", CR and LF are single bytes of their own in the code page.
        for (qsizetype i = 0; i < n; ++i) {
            // Replacement happens on the converted bytes, in place in the buffer.
            if (QuebraCampo(QLatin1Char(inicio[i]))) {
                inicio[i] = NoCampo(QLatin1Char(inicio[i])).toLatin1();
            }
        }
        n_ += n;
    }
    void descarrega() {
        // A short write raises with the file's error text before n_ is reset, so the buffered
        // bytes are not counted as written.
        if (n_ > 0 && arquivo_.write(b_.data(), n_) != n_) {
            throw Excecao(arquivo_.errorString());
        }
        n_ = 0;
    }

private:
    static constexpr qsizetype Capacidade = qsizetype{1} << 18;

    void garante(qsizetype n) {
        // When n bytes do not fit, what is buffered goes to the file first; a piece larger than
        // the whole buffer grows it, so no piece is ever split across writes.
        if (n_ + n > static_cast<qsizetype>(b_.size())) {
            descarrega();
            if (n > static_cast<qsizetype>(b_.size())) {
                b_.resize(static_cast<size_t>(n));
            }
        }
    }

    QSaveFile& arquivo_;
    std::string b_;
    qsizetype n_ = 0;
};

// Null for a null node or for any node that is not an institution.
const TInstituicao* ComoInstituicao(const TNodo* n) {
    return n != nullptr && n->tipo() == NodoInstituicao ? static_cast<const TInstituicao*>(n)
                                                        : nullptr;
}

template <typename Saida>
class Exportacao {
public:
    Exportacao(Declaracao& d, int inicio, Saida& saida)
        : d_(d), a_(d.arvore()), inicio_(inicio), s_(saida) {
        fim_ = FimSubarvore(a_, inicio);
    }

    void escreve() {
        // Consolidation and the institution lines come before any tree line.
        consolidaSePreciso();
        instituicoes();
        // Walked from the top so that the path and the institution above each node are known.
        std::vector<QString> caminho;
        int codigoInstituicao = 0;
        for (int p = 0; p < fim_; ++p) {
            const TNodo* n = a_.nodo(p);
            if (const TInstituicao* i = ComoInstituicao(n)) {
                // Each institution node sets the code used by the folders after it until the next
                // institution is met.
                codigoInstituicao = i->codigo();
            }
            const int nivel = std::max(n->nivel(), 0);
            caminho.resize(static_cast<size_t>(nivel) + 1);
            caminho[static_cast<size_t>(nivel)] = n->rotulo();
            if (p < inicio_) {
                continue;
            }
            s_.ascii(QLatin1StringView("T;"));
            for (int k = 0; k <= nivel; ++k) {
                if (k > 0) {
                    s_.ascii(QLatin1StringView(" \\ "));
                }
                s_.campo(caminho[static_cast<size_t>(k)]);
            }
            fimLinha();
            TPasta* pasta = a_.pasta(p);
            if (pasta != nullptr && pasta->ehPlanilha()) {
                planilha(*pasta,
                         pasta->diretaIndireta() == QLatin1String("D") ? 1 : codigoInstituicao);
            }
        }
    }

private:
    void fimLinha() { s_.ascii(QLatin1StringView("\r\n")); }

    void consolidaSePreciso() {
        // A single consolidated folder in range is enough to consolidate the whole tree, once,
        // before anything is written.
        for (int p = inicio_; p < fim_; ++p) {
            const TPasta* pasta = a_.pasta(p);
            if (pasta != nullptr && pasta->tipoPasta() == QLatin1String("C")) {
                Consolida(a_);  // the consolidated folders follow the spreadsheets as they are
                return;
            }
        }
    }

    void linha(const TInstituicao& i) {
        s_.texto(i.linhaExportacao());
        fimLinha();
    }

    void instituicoes() {
        const TNodo* inicio = a_.nodo(inicio_);
        // A chosen institution node writes only its own line.
        if (const TInstituicao* i = ComoInstituicao(inicio)) {
            linha(*i);
            return;
        }
        const TPasta* pasta = a_.pasta(inicio_);
        if (pasta != nullptr && pasta->diretaIndireta() == QLatin1String("I")) {
            // For an indirect folder, walks back, stopping above posicaoIndireta(), and names only
            // the first institution found.
            for (int p = inicio_ - 1; p > a_.posicaoIndireta(); --p) {
                if (const TInstituicao* i = ComoInstituicao(a_.nodo(p))) {
                    linha(*i);
                    return;
                }
            }
            return;  // an institution's folder without its institution: nothing to name
        }
        // Any other start writes a line for every institution of the list, in list order.
        const TListaInstituicao& lista = d_.instituicoes();
        for (int k = 0; k < lista.quantidade(); ++k) {
            linha(*lista.instituicao(k));
        }
    }

    // The value cells of a row of the grid, each after its ";".
    void valores(const TPasta& pasta, int colunas, int r) {
        GradeTexto::Buffer buffer;
        for (int c = 0; c < colunas; ++c) {
            s_.ascii(';');
            s_.texto(pasta.celulaVista(c, r, buffer).trimmed());
        }
        fimLinha();
    }

    void planilha(TPasta& pasta, int codigoInstituicao) {
        // A folder that was not loaded is loaded for the export and unloaded at its end, leaving
        // loaded folders as they were.
        const bool construida = pasta.carregada();
        if (!construida) {
            pasta.carrega();
        }
        const TListaColuna& colunas = pasta.colunas();
        const int quantasColunas = colunas.quantidade();
        // The fixed header is followed by the column titles, each cleaned as a free-text field.
        s_.texto(u"T;Cod. Instituição;Cód. Planilha;Código;Descrição");
        for (int c = 0; c < quantasColunas; ++c) {
            s_.ascii(';');
            s_.campo(colunas.titulo(c));
        }
        fimLinha();
        // For example, institution 1 and folder code 12 give the prefix "1;12;".
        const QByteArray prefixo =
            QByteArray::number(codigoInstituicao) + ';' + QByteArray::number(pasta.codigo()) + ';';
        const QLatin1StringView prefixoV(prefixo);
        const TListaItem& itens = pasta.itens();
        std::array<QChar, 16> espaco;
        for (int r = 0; r < itens.quantidade(); ++r) {
            const TItem& item = *itens.item(r);
            // Item rows: "V;", the prefix, the displayed code, the item's name, then the values of
            // grid row r.
            s_.ascii(QLatin1StringView("V;"));
            s_.ascii(prefixoV);
            s_.texto(item.codigoMostrado(espaco).trimmed());
            s_.ascii(';');
            s_.campo(item.nomeExibido());
            valores(pasta, quantasColunas, r);
        }
        const TListaAcumulador& acumuladores = pasta.acumuladores();
        // Accumulator rows follow the items. Their name fills both the code and the description,
        // and their values sit in the grid rows after the last item, at itens.quantidade() + k.
        for (int k = 0; k < acumuladores.quantidade(); ++k) {
            const QString& nome = acumuladores.acumulador(k)->nome();
            s_.ascii(QLatin1StringView("T;"));
            s_.ascii(prefixoV);
            s_.campo(nome);
            s_.ascii(';');
            s_.campo(nome);
            valores(pasta, quantasColunas, itens.quantidade() + k);
        }
        if (!construida) {
            pasta.descarrega();
        }
    }

    Declaracao& d_;
    TArvore& a_;
    int inicio_;
    int fim_;
    Saida& s_;
};

}  // namespace

// An absent start node gives an empty text.
QString TextoExportacaoCsv(Declaracao& declaracao, int inicio) {
    if (declaracao.arvore().nodo(inicio) == nullptr) {
        return QString();
    }
    SaidaTexto saida;
    Exportacao<SaidaTexto>(declaracao, inicio, saida).escreve();
    return saida.resultado();
}

void GravaExportacaoCsv(Declaracao& declaracao, int inicio, const QString& arquivo) {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so an export
    // that raises leaves any existing file as it was.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly)) {
        throw Excecao(f.errorString());
    }
    // An absent start node still commits, which gives an empty file.
    if (declaracao.arvore().nodo(inicio) != nullptr) {
        SaidaArquivo saida(f);
        Exportacao<SaidaArquivo>(declaracao, inicio, saida).escreve();
        saida.descarrega();
    }
    if (!f.commit()) {
        throw Excecao(f.errorString());
    }
}

bool ExportaCSV(Declaracao& d, int selecionado, const EscolheEscopo& escolheEscopo) {
    const std::optional<EscopoArvore> escopo =
        escolheEscopo(QStringLiteral("Exportar para arquivo..."));
    if (!escopo) {
        return false;
    }
    // Tudo starts at node 0, and Selecionado starts at the position the caller passed.
    const int inicio = *escopo == EscopoArvore::Tudo ? 0 : selecionado;
    if (d.arvore().nodo(inicio) == nullptr) {
        return false;
    }
    InteracaoUsuario& ui = Interacao();
    // The suggestion is the declaration's file name with ".xml" replaced by ".csv", placed in the
    // current file's folder when a file is open.
    QString sugerido = NomeArquivoDeclaracao(d.gerais().codigoMunicipio);
    sugerido.replace(QLatin1String(".xml"), QLatin1String(".csv"));
    if (!d.arquivoAtual().isEmpty()) {
        sugerido = QFileInfo(d.arquivoAtual()).absoluteDir().filePath(sugerido);
    }
    QString arquivo = ui.escolheArquivoSalvarSemConfirmar(
        QStringLiteral("Exportar dados para arquivo CSV"), sugerido,
        QStringLiteral("Texto separado por vírgula (*.csv)"));
    if (arquivo.isEmpty()) {
        return false;
    }
    // A name without an extension gets ".csv"; a name with another extension keeps it.
    if (QFileInfo(arquivo).suffix().isEmpty()) {
        arquivo += QLatin1String(".csv");
    }
    const QFileInfo destino(arquivo);
    // The dialog was opened without its own overwrite confirmation, so the question is asked here.
    if (destino.exists()) {
        if (!ui.confirma(QStringLiteral("O local de destino já possui um arquivo chamado %1. "
                                        "Deseja substituí-lo?")
                             .arg(arquivo))) {
            return false;
        }
        // A file that exists but cannot be written is refused with a message and a log entry
        // before any export work starts.
        if (!destino.isWritable()) {
            ui.erro(QStringLiteral("Não foi possível excluir o arquivo %1.").arg(arquivo));
            GravaLog(
                QStringLiteral("Não foi possível excluir o arquivo %1. (Erro 6)").arg(arquivo));
            return false;
        }
    }
    try {
        StatusAberto status(QStringLiteral("Exportando planilhas..."));
        GravaExportacaoCsv(d, inicio, arquivo);
    } catch (const Excecao& e) {
        const QString texto = QStringLiteral(
            "Houve uma falha na exportação das planilhas (Erro 7). \n\rCaso este erro persista "
            "por favor entre em contato com a equipe de suporte do TAVRO.");
        GravaLog(texto + QStringLiteral(" ") + e.mensagem());
        ui.informacao(texto);
        return false;
    }
    ui.informacao(QStringLiteral("Exportação terminada com sucesso."));
    return true;
}

}  // namespace tavro

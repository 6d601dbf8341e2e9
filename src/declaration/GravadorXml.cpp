/*
 * Streams XML into a buffer flushed to a QIODevice. ElementoXml handles carry the writer and their
 * depth. Writing into an element first closes any deeper open elements, and an element's start tag
 * is completed with '>' only when its first content arrives. An element that got nothing is closed
 * as "/>". Once an element is closed its handle must not be written to again. termina closes what
 * is still open, flushes and reports whether every device write succeeded.
 */
#include "declaration/GravadorXml.h"

#include <QIODevice>

#include <cassert>
#include <cstring>

namespace tavro {

namespace {

// Large enough that the device sees few writes, small enough to stay in the processor's cache.
constexpr qsizetype TamanhoBuffer = 64 * 1024;

}  // namespace

ElementoXml ElementoXml::filho(const char* nome) const {
    // Closes deeper siblings left open, completes this element's start tag, then opens the child
    // one level deeper.
    gravador_->preparaConteudo(profundidade_);
    gravador_->abre(nome);
    return {gravador_, profundidade_ + 1};
}

void ElementoXml::texto(const QString& valor) const {
    gravador_->preparaConteudo(profundidade_);
    gravador_->escreveTexto(valor);
}

// The bytes are appended unescaped, so the caller must pass text that needs no escaping.
void ElementoXml::textoAscii(const char* dados, qsizetype tamanho) const {
    gravador_->preparaConteudo(profundidade_);
    gravador_->escreve(dados, tamanho);
    if (gravador_->buffer_.size() >= TamanhoBuffer) {
        gravador_->esvazia();
    }
}

GravadorXml::GravadorXml(QIODevice& saida) : saida_(saida) {
    // The extra room covers what is appended past the threshold before the buffer is flushed.
    buffer_.reserve(TamanhoBuffer + 1024);
    static const char declaracao[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    escreve(declaracao, sizeof declaracao - 1);
}

ElementoXml GravadorXml::raiz(const char* nome) {
    assert(abertos_.empty());
    abre(nome);
    return {this, 0};
}

void GravadorXml::preparaConteudo(size_t profundidade) {
    // The element itself must still be open: closed elements take nothing more.
    assert(profundidade < abertos_.size());
    // Example: with three elements open and depth 0, two are closed, so the root is again the
    // innermost.
    while (abertos_.size() > profundidade + 1) {
        fecha();
    }
    Aberto& e = abertos_.back();
    if (!e.comConteudo) {
        e.comConteudo = true;
        buffer_.append('>');
    }
}

void GravadorXml::abre(const char* nome) {
    buffer_.append('<');
    buffer_.append(nome);
    abertos_.push_back({nome, false});
}

void GravadorXml::fecha() {
    const Aberto e = abertos_.back();
    abertos_.pop_back();
    if (e.comConteudo) {
        buffer_.append("</", 2);
        buffer_.append(e.nome);
        buffer_.append('>');
    } else {
        buffer_.append("/>", 2);
    }
    if (buffer_.size() >= TamanhoBuffer) {
        esvazia();
    }
}

void GravadorXml::escreveTexto(const QString& valor) {
    const QByteArray utf8 = valor.toUtf8();
    for (const char c : utf8) {
        if (c == '\0') {
            break;  // a text ends at its first null character, as it always has in these files
        }
        switch (c) {
            case '&':
                buffer_.append("&amp;", 5);
                break;
            case '<':
                buffer_.append("&lt;", 4);
                break;
            case '>':
                buffer_.append("&gt;", 4);
                break;
            default: {
                const auto u = static_cast<unsigned char>(c);
                // Other control characters become decimal references: 7 gives '0'+0 and '0'+7,
                // i.e. "&#07;".
                if (u < 32 && c != '\t' && c != '\n' && c != '\r') {
                    const char ref[] = {'&', '#', static_cast<char>('0' + u / 10),
                                        static_cast<char>('0' + u % 10), ';'};
                    buffer_.append(ref, sizeof ref);
                } else {
                    buffer_.append(c);
                }
                break;
            }
        }
    }
    if (buffer_.size() >= TamanhoBuffer) {
        esvazia();
    }
}

void GravadorXml::escreve(const char* dados, qsizetype tamanho) {
    buffer_.append(dados, tamanho);
}

void GravadorXml::esvazia() {
    // After one short write, falhou_ stays set and later buffers are discarded without writing;
    // the buffer is emptied either way.
    if (!falhou_ && !buffer_.isEmpty()) {
        falhou_ = saida_.write(buffer_) != buffer_.size();
    }
    buffer_.resize(0);
}

bool GravadorXml::termina() {
    while (!abertos_.empty()) {
        fecha();
    }
    esvazia();
    return !falhou_;
}

}  // namespace tavro

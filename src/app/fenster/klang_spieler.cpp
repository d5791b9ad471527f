#include "app/fenster/klang_spieler.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include "klang/klang.h"

namespace fk {

namespace {

QAudioFormat pcm_format() {
  QAudioFormat f;
  f.setSampleRate(klang_abtastrate);
  f.setChannelCount(1);
  f.setSampleFormat(QAudioFormat::Int16);
  return f;
}

}  // namespace

TKlangSpieler::TKlangSpieler(QObject* eltern) : QObject(eltern) {}

// The output goes before the buffer it reads from.
TKlangSpieler::~TKlangSpieler() {
  if (ausgabe_ != nullptr) ausgabe_->stop();
  delete ausgabe_;
}

bool TKlangSpieler::abspielen(std::span<const std::int16_t> pcm) {
  const QAudioDevice geraet = QMediaDevices::defaultAudioOutput();
  const QAudioFormat format = pcm_format();
  if (geraet.isNull() || !geraet.isFormatSupported(format)) return false;
  anhalten();
  // The samples are in the machine's byte order, as Qt's Int16 format expects.
  daten_ = QByteArray(reinterpret_cast<const char*>(pcm.data()),
                      static_cast<qsizetype>(pcm.size_bytes()));
  puffer_.setData(daten_);
  puffer_.open(QIODevice::ReadOnly);
  ausgabe_ = new QAudioSink(geraet, format, this);
  connect(ausgabe_, &QAudioSink::stateChanged, this, [this](QAudio::State zustand) {
    if (zustand == QAudio::IdleState) anhalten();  // played to the end
  });
  ausgabe_->start(&puffer_);
  return true;
}

void TKlangSpieler::anhalten() {
  if (ausgabe_ != nullptr) {
    ausgabe_->disconnect(this);
    ausgabe_->stop();
    ausgabe_->deleteLater();
    ausgabe_ = nullptr;
  }
  puffer_.close();
}

}  // namespace fk

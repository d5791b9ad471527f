// The sound plug-in: the player on Qt Multimedia, loaded by the window at the first sound.
#include "fenster/klang_modul.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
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

class TQtKlangWiedergabe : public QObject, public TKlangWiedergabe {
 public:
  // The output goes before the buffer it reads from.
  ~TQtKlangWiedergabe() override {
    if (ausgabe_ != nullptr) ausgabe_->stop();
    delete ausgabe_;
  }

  bool abspielen(std::span<const std::int16_t> pcm) override {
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

 private:
  void anhalten() {
    if (ausgabe_ != nullptr) {
      ausgabe_->disconnect(this);
      ausgabe_->stop();
      ausgabe_->deleteLater();
      ausgabe_ = nullptr;
    }
    puffer_.close();
  }

  QAudioSink* ausgabe_ = nullptr;
  QByteArray daten_;
  QBuffer puffer_;
};

}  // namespace

class TQtKlangModul : public QObject, public TKlangModul {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID FK_KLANG_MODUL_IID)
  Q_INTERFACES(fk::TKlangModul)

 public:
  std::unique_ptr<TKlangWiedergabe> wiedergabe() override {
    return std::make_unique<TQtKlangWiedergabe>();
  }
};

}  // namespace fk

#include "klang_modul.moc"

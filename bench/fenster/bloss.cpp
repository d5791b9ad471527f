// For bench/fenster/startzeit.sh: the bare Qt widget the window's start is measured against.
// One widget of the window's client size that paints one image; with --zeit-erstes-bild it
// reports when that picture was on screen exactly as the window does, then quits.
#include <sys/resource.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>

namespace {

class TBlossesBild : public QWidget {
 public:
  TBlossesBild() : bild_(1010, 713, QImage::Format_RGB32) {
    bild_.fill(Qt::black);
    setFixedSize(bild_.size());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter maler(this);
    maler.drawImage(0, 0, bild_);
    if (!gemeldet_) {
      gemeldet_ = true;
      // Reported once the painted picture has been handed to the window system.
      QTimer::singleShot(0, this, [] {
        const auto jetzt = std::chrono::system_clock::now().time_since_epoch();
        rusage verbrauch{};
        getrusage(RUSAGE_SELF, &verbrauch);
        const long long cpu_us =
            (verbrauch.ru_utime.tv_sec + verbrauch.ru_stime.tv_sec) * 1000000LL +
            verbrauch.ru_utime.tv_usec + verbrauch.ru_stime.tv_usec;
        std::printf("%lld %lld\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(jetzt).count()),
                    cpu_us);
        std::fflush(stdout);
        QApplication::exit(0);
      });
    }
  }

 private:
  QImage bild_;
  bool gemeldet_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication anwendung(argc, argv);
  TBlossesBild widget;
  widget.show();
  return anwendung.exec();
}

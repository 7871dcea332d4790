<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR">
<context>
    <name>BoxLines</name>
    <message>
        <source>... and %1 more</source>
        <translation>... ve %1 tane daha</translation>
    </message>
</context>
<context>
    <name>DesktopOpener</name>
    <message>
        <source>%1 could not be opened: %2</source>
        <translation>%1 açılamadı: %2</translation>
    </message>
    <message>
        <source>it does not exist.</source>
        <translation>mevcut değil.</translation>
    </message>
    <message>
        <source>the desktop&apos;s opener xdg-open is not installed (Debian package xdg-utils).</source>
        <translation>masaüstünün açıcısı xdg-open kurulu değil (Debian paketi xdg-utils).</translation>
    </message>
    <message>
        <source>the desktop has no program that opens it.</source>
        <translation>masaüstünde onu açacak bir program yok.</translation>
    </message>
    <message>
        <source>the desktop&apos;s opener xdg-open failed (exit status %1).</source>
        <translation>masaüstünün açıcısı xdg-open başarısız oldu (çıkış durumu %1).</translation>
    </message>
    <message>
        <source>there is no permission to read it.</source>
        <translation>onu okuma izni yok.</translation>
    </message>
    <message>
        <source>the program the desktop chose for it could not be started.</source>
        <translation>masaüstünün onun için seçtiği program başlatılamadı.</translation>
    </message>
    <message>
        <source>the desktop&apos;s opener gio failed: %1</source>
        <translation>masaüstünün açıcısı gio başarısız oldu: %1</translation>
    </message>
</context>
<context>
    <name>EngineMessages</name>
    <message>
        <source>The recognition model for %1 is not installed; install the Debian package %2.</source>
        <translation>%1 için tanıma modeli yüklü değil; %2 Debian paketini yükleyin.</translation>
    </message>
    <message>
        <source>The recognition model could not be loaded; reinstall the Debian package %1.</source>
        <translation>Tanıma modeli yüklenemedi; %1 Debian paketini yeniden yükleyin.</translation>
    </message>
    <message>
        <source>The picture is too large (%1 x %2 pixels): %3</source>
        <translation>Resim çok büyük (%1 x %2 piksel): %3</translation>
    </message>
    <message>
        <source>Cannot read the picture %1</source>
        <translation>%1 resmi okunamıyor</translation>
    </message>
</context>
<context>
    <name>FREngineLoader</name>
    <message>
        <source>The OCR engine library %1 could not be loaded: %2</source>
        <translation>OCR motoru kitaplığı %1 yüklenemedi: %2</translation>
    </message>
    <message>
        <source>The OCR engine library %1 could not be closed: %2</source>
        <translation>OCR motoru kitaplığı %1 kapatılamadı: %2</translation>
    </message>
    <message>
        <source>the engine did not start (code %1)</source>
        <translation>motor başlamadı (kod %1)</translation>
    </message>
    <message>
        <source>the engine did not end (code %1)</source>
        <translation>motor sonlanmadı (kod %1)</translation>
    </message>
</context>
<context>
    <name>FileError</name>
    <message>
        <source>The disk is full.</source>
        <translation>Disk dolu.</translation>
    </message>
    <message>
        <source>The disk quota is used up.</source>
        <translation>Disk kotası doldu.</translation>
    </message>
    <message>
        <source>The file is larger than the disk or the system allows.</source>
        <translation>Dosya, diskin veya sistemin izin verdiğinden büyük.</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>İzin verilmedi.</translation>
    </message>
    <message>
        <source>The disk is read-only.</source>
        <translation>Disk salt okunur.</translation>
    </message>
    <message>
        <source>The folder does not exist.</source>
        <translation>Klasör yok.</translation>
    </message>
    <message>
        <source>A part of the path is a file, not a folder.</source>
        <translation>Yolun bir kısmı klasör değil, dosya.</translation>
    </message>
    <message>
        <source>The name is too long.</source>
        <translation>Ad çok uzun.</translation>
    </message>
    <message>
        <source>The disk could not be read or written (input/output error).</source>
        <translation>Disk okunamadı veya yazılamadı (giriş/çıkış hatası).</translation>
    </message>
    <message>
        <source>Every free file name is taken.</source>
        <translation>Tüm boş dosya adları kullanılıyor.</translation>
    </message>
    <message>
        <source>The file is not a program this system can run.</source>
        <translation>Dosya, bu sistemin çalıştırabileceği bir program değil.</translation>
    </message>
    <message>
        <source>A folder stands where the file should be.</source>
        <translation>Dosyanın olması gereken yerde bir klasör var.</translation>
    </message>
    <message>
        <source>The folder is not empty.</source>
        <translation>Klasör boş değil.</translation>
    </message>
    <message>
        <source>The file or folder is in use.</source>
        <translation>Dosya veya klasör kullanımda.</translation>
    </message>
    <message>
        <source>Too many files are open.</source>
        <translation>Çok fazla dosya açık.</translation>
    </message>
</context>
<context>
    <name>IBoardToolBar</name>
    <message>
        <source>Move</source>
        <translation>Taşı</translation>
    </message>
    <message>
        <source>Pencil</source>
        <translation>Kalem</translation>
    </message>
    <message>
        <source>Thickness</source>
        <translation>Kalınlık</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Renk</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Saydamlık</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Metin</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Şekil</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Silgi</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Tümünü temizle</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Ana sayfa</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Masaüstü</translation>
    </message>
</context>
<context>
    <name>ICameraToolBar</name>
    <message>
        <source>Focus and Exposure</source>
        <translation>Odak ve pozlama</translation>
    </message>
    <message>
        <source>Magnifier</source>
        <translation>Büyüteç</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Çözünürlük</translation>
    </message>
    <message>
        <source>Zoom-in</source>
        <translation>Yakınlaştır</translation>
    </message>
    <message>
        <source>Zoom-out</source>
        <translation>Uzaklaştır</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Döndür</translation>
    </message>
    <message>
        <source>Freeze</source>
        <translation>Dondur</translation>
    </message>
    <message>
        <source>Color-adjusting</source>
        <translation>Renk ayarı</translation>
    </message>
    <message>
        <source>Self-adapting</source>
        <translation>Pencereye sığdır</translation>
    </message>
    <message>
        <source>Automatic edging</source>
        <translation>Otomatik kenar kırpma</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Picture-in-picture</source>
        <translation>Resim içinde resim</translation>
    </message>
    <message>
        <source>Split-screen</source>
        <translation>Bölünmüş ekran</translation>
    </message>
    <message>
        <source>Snap</source>
        <translation>Çek</translation>
    </message>
    <message>
        <source>Photo-mode</source>
        <translation>Fotoğraf modu</translation>
    </message>
    <message>
        <source>Video-Recording</source>
        <translation>Video kaydı</translation>
    </message>
    <message>
        <source>OCR</source>
        <translation>Metin tanıma</translation>
    </message>
</context>
<context>
    <name>ICaptureFrame</name>
    <message>
        <source>Back</source>
        <translation>Geri</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Seç</translation>
    </message>
</context>
<context>
    <name>ICaptureModeFrame</name>
    <message>
        <source>拍照提示音</source>
        <translation>Deklanşör sesi</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Varsayılan</translation>
    </message>
    <message>
        <source>Screen Capture</source>
        <translation>Ekran görüntüsü</translation>
    </message>
    <message>
        <source>Partial screen capture</source>
        <translation>Kısmi ekran görüntüsü</translation>
    </message>
    <message>
        <source>Timing capture</source>
        <translation>Zamanlı çekim</translation>
    </message>
    <message>
        <source>Time-lapse</source>
        <translation>Hızlandırılmış çekim</translation>
    </message>
    <message>
        <source>Screen capture to clipboard</source>
        <translation>Panoya ekran görüntüsü</translation>
    </message>
    <message>
        <source>Black white capture</source>
        <translation>Siyah beyaz çekim</translation>
    </message>
    <message>
        <source>Gray capture</source>
        <translation>Gri tonlamalı çekim</translation>
    </message>
</context>
<context>
    <name>IColorFrame</name>
    <message>
        <source>Red</source>
        <translation>Kırmızı</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Yeşil</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Mavi</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Sarı</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Pembe</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Camgöbeği</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Siyah</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Beyaz</translation>
    </message>
</context>
<context>
    <name>IColorPanel</name>
    <message>
        <source>Color Panel</source>
        <translation>Renk paleti</translation>
    </message>
</context>
<context>
    <name>ICommonTextElementFrame</name>
    <message>
        <source>Lock</source>
        <translation>Kilitle</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopyala</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Sil</translation>
    </message>
</context>
<context>
    <name>IDebugFrame</name>
    <message>
        <source>Corvan 专属调试框 --- XMPP</source>
        <translation>Corvan hata ayıklama penceresi --- XMPP</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Temizle</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Dışa aktar</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Kapat</translation>
    </message>
</context>
<context>
    <name>IFFmpegApi</name>
    <message>
        <source>Failed to open acquisition device</source>
        <translation>Yakalama aygıtı açılamadı</translation>
    </message>
    <message>
        <source>Initialization output failed</source>
        <translation>Çıkış başlatılamadı</translation>
    </message>
    <message>
        <source>The screen recording was not saved.
File: %1
Reason: %2</source>
        <translation>Ekran kaydı kaydedilmedi.
Dosya: %1
Neden: %2</translation>
    </message>
    <message>
        <source>The recorder did not report the start within %1 seconds.</source>
        <translation>Kaydedici başlangıcı %1 saniye içinde bildirmedi.</translation>
    </message>
    <message>
        <source>The recorder gave no reason.</source>
        <translation>Kayıt programı bir neden bildirmedi.</translation>
    </message>
    <message>
        <source>The screen recording is saved, but not whole.
Length: %1
The rest could not be written: %2</source>
        <translation>Ekran kaydı kaydedildi, ancak tamamı değil.
Uzunluk: %1
Geri kalanı yazılamadı: %2</translation>
    </message>
</context>
<context>
    <name>IFigureFrame</name>
    <message>
        <source>Straight line</source>
        <translation>Düz çizgi</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Daire</translation>
    </message>
    <message>
        <source>Oval</source>
        <translation>Elips</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>Üçgen</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Dikdörtgen</translation>
    </message>
</context>
<context>
    <name>IFocusFrame</name>
    <message>
        <source>Automatic</source>
        <translation>Otomatik</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Odak</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Pozlama</translation>
    </message>
</context>
<context>
    <name>IImageTansformThread</name>
    <message>
        <source>The picture could not be made (out of memory).</source>
        <translation>Resim oluşturulamadı (bellek yetersiz).</translation>
    </message>
    <message>
        <source>The camera gave no picture.</source>
        <translation>Kamera resim vermedi.</translation>
    </message>
</context>
<context>
    <name>IImgList</name>
    <message>
        <source>Delete</source>
        <translation>Sil</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Görüntüle</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Farklı kaydet</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Kaydet</translation>
    </message>
    <message>
        <source>Unsupported file type: %1</source>
        <translation>Desteklenmeyen dosya türü: %1</translation>
    </message>
    <message>
        <source>Save failed: %1</source>
        <translation>Kaydetme başarısız: %1</translation>
    </message>
    <message>
        <source>Save Successful.</source>
        <translation>Başarıyla kaydedildi.</translation>
    </message>
    <message>
        <source>Removed from the gallery. Only files in the photo folder are deleted; these stay where they are:
%1</source>
        <translation>Galeriden kaldırıldı. Yalnızca fotoğraf klasöründeki dosyalar silinir; bunlar oldukları yerde kalır:
%1</translation>
    </message>
    <message>
        <source>These files could not be deleted:
%1</source>
        <translation>Bu dosyalar silinemedi:
%1</translation>
    </message>
    <message>
        <source>Written before the failure, and kept:</source>
        <translation>Hatadan önce yazılan ve korunan:</translation>
    </message>
</context>
<context>
    <name>IImgListWidget</name>
    <message>
        <source>Gallery</source>
        <translation>Galeri</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Tümünü seç</translation>
    </message>
    <message>
        <source>Deselect</source>
        <translation>Seçimi kaldır</translation>
    </message>
    <message>
        <source>Import File</source>
        <translation>Dosya içe aktar</translation>
    </message>
    <message>
        <source>These files could not be imported:</source>
        <translation>Bu dosyalar içe aktarılamadı:</translation>
    </message>
    <message>
        <source>An import takes at most %1 files: of the %2 chosen, only the first %1 were imported.</source>
        <translation>Bir içe aktarma en fazla %1 dosya alır: seçilen %2 dosyadan yalnızca ilk %1 tanesi içe aktarıldı.</translation>
    </message>
</context>
<context>
    <name>IMacosPermissionBox</name>
    <message>
        <source>The application requires microphone access to record the audio.</source>
        <translation>Uygulamanın sesi kaydetmek için mikrofon erişimine ihtiyacı var.</translation>
    </message>
    <message>
        <source>Microphone Preferences...</source>
        <translation>Mikrofon tercihleri...</translation>
    </message>
    <message>
        <source>The application requires Screen Recording access to record the video.</source>
        <translation>Uygulamanın videoyu kaydetmek için ekran kaydı erişimine ihtiyacı var.</translation>
    </message>
    <message>
        <source>Screen Recording Preferences...</source>
        <translation>Ekran kaydı tercihleri...</translation>
    </message>
</context>
<context>
    <name>IMagnifierFrame</name>
    <message>
        <source>Magnifier</source>
        <translation>Büyüteç</translation>
    </message>
</context>
<context>
    <name>IMainTitleWidget</name>
    <message>
        <source>Cameras</source>
        <translation>Kameralar</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ayarlar</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Simge durumuna küçült</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Ekranı kapla</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Geri yükle</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Kapat</translation>
    </message>
</context>
<context>
    <name>IMsgBox</name>
    <message>
        <source>Yes</source>
        <translation>Evet</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Hayır</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Kaydet</translation>
    </message>
</context>
<context>
    <name>IOcrEngine</name>
    <message>
        <source>The pictures hold no page to recognise.</source>
        <translation>Resimlerde tanınacak sayfa yok.</translation>
    </message>
    <message>
        <source>The picture of page %1 cannot be read.</source>
        <translation>%1. sayfanın resmi okunamıyor.</translation>
    </message>
    <message>
        <source>The OCR result %1 was not written: %2</source>
        <translation>OCR sonucu %1 yazılamadı: %2</translation>
    </message>
</context>
<context>
    <name>IOcrFrame</name>
    <message>
        <source>OCR</source>
        <translation>OCR</translation>
    </message>
    <message>
        <source>English</source>
        <translation>İngilizce</translation>
    </message>
    <message>
        <source>Chinese (Simplified)</source>
        <translation>Çince (Basitleştirilmiş)</translation>
    </message>
    <message>
        <source>Armenian</source>
        <translation>Ermenice</translation>
    </message>
    <message>
        <source>Bashkir</source>
        <translation>Başkurtça</translation>
    </message>
    <message>
        <source>Bulgarian</source>
        <translation>Bulgarca</translation>
    </message>
    <message>
        <source>Catalan</source>
        <translation>Katalanca</translation>
    </message>
    <message>
        <source>Croatian</source>
        <translation>Hırvatça</translation>
    </message>
    <message>
        <source>Czech</source>
        <translation>Çekçe</translation>
    </message>
    <message>
        <source>Danish</source>
        <translation>Danca</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>Felemenkçe</translation>
    </message>
    <message>
        <source>Estonian</source>
        <translation>Estonca</translation>
    </message>
    <message>
        <source>Finnish</source>
        <translation>Fince</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Fransızca</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Almanca</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Yunanca</translation>
    </message>
    <message>
        <source>Hungarian</source>
        <translation>Macarca</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>İtalyanca</translation>
    </message>
    <message>
        <source>Indonesian</source>
        <translation>Endonezce</translation>
    </message>
    <message>
        <source>Latvian</source>
        <translation>Letonca</translation>
    </message>
    <message>
        <source>Lithuanian</source>
        <translation>Litvanca</translation>
    </message>
    <message>
        <source>Norwegian</source>
        <translation>Norveççe</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>Lehçe</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>Portekizce</translation>
    </message>
    <message>
        <source>Romanian</source>
        <translation>Rumence</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Rusça</translation>
    </message>
    <message>
        <source>Slovak</source>
        <translation>Slovakça</translation>
    </message>
    <message>
        <source>Slovenian</source>
        <translation>Slovence</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>İspanyolca</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>İsveççe</translation>
    </message>
    <message>
        <source>Tatar</source>
        <translation>Tatarca</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Türkçe</translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation>Ukraynaca</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japonca</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Korece</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>WORD</source>
        <translation>WORD</translation>
    </message>
    <message>
        <source>EXCEL</source>
        <translation>EXCEL</translation>
    </message>
    <message>
        <source>TEXT</source>
        <translation>METİN</translation>
    </message>
    <message>
        <source>Import File</source>
        <translation>Dosya içe aktar</translation>
    </message>
    <message>
        <source>OCR Recognizing</source>
        <translation>Metni tanı</translation>
    </message>
    <message>
        <source>Last page</source>
        <translation>Önceki sayfa</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>Sonraki sayfa</translation>
    </message>
    <message>
        <source>Language Identification</source>
        <translation>Tanıma dili</translation>
    </message>
    <message>
        <source>Open Picture</source>
        <translation>Resim aç</translation>
    </message>
    <message>
        <source>Please import a picture for parsing.</source>
        <translation>Lütfen tanınacak bir resim içe aktarın.</translation>
    </message>
    <message>
        <source>Please select a language for parsing.</source>
        <translation>Lütfen bir tanıma dili seçin.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Kaydet</translation>
    </message>
    <message>
        <source>Text recognition succeeded. The document is saved as:
%1</source>
        <translation>Metin tanıma başarılı. Belge şu adla kaydedildi:
%1</translation>
    </message>
</context>
<context>
    <name>IOcrProgressBar</name>
    <message>
        <source>Start Recognizing...</source>
        <translation>Tanınıyor...</translation>
    </message>
</context>
<context>
    <name>IParameterFrame</name>
    <message>
        <source>Default</source>
        <translation>Varsayılan</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>Contrast </source>
        <translation>Kontrast </translation>
    </message>
    <message>
        <source>Brightness </source>
        <translation>Parlaklık </translation>
    </message>
    <message>
        <source>Saturation </source>
        <translation>Doygunluk </translation>
    </message>
</context>
<context>
    <name>IPictureCompareFrame</name>
    <message>
        <source>Please select a picture first</source>
        <translation>Lütfen önce bir resim seçin</translation>
    </message>
</context>
<context>
    <name>IPictureVynthesisVideo</name>
    <message>
        <source>The video could not be written.</source>
        <translation>Video yazılamadı.</translation>
    </message>
    <message>
        <source>The video format is not available.</source>
        <translation>Video biçimi kullanılamıyor.</translation>
    </message>
    <message>
        <source>No H.264 encoder is installed.</source>
        <translation>H.264 kodlayıcı yüklü değil.</translation>
    </message>
    <message>
        <source>The H.264 encoder cannot encode pictures of %1 x %2: %3</source>
        <translation>H.264 kodlayıcı %1 x %2 boyutundaki resimleri kodlayamıyor: %3</translation>
    </message>
</context>
<context>
    <name>IRightToolBar</name>
    <message>
        <source>Board</source>
        <translation>Tahta</translation>
    </message>
    <message>
        <source>Magnifier</source>
        <translation>Büyüteç</translation>
    </message>
    <message>
        <source>Zoom-in</source>
        <translation>Yakınlaştır</translation>
    </message>
    <message>
        <source>Zoom-out</source>
        <translation>Uzaklaştır</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Döndür</translation>
    </message>
    <message>
        <source>Self-adapting</source>
        <translation>Pencereye sığdır</translation>
    </message>
</context>
<context>
    <name>ISettingFrame</name>
    <message>
        <source>Settings</source>
        <translation>Ayarlar</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Hakkında</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Biçim</translation>
    </message>
    <message>
        <source>Software:</source>
        <translation>Yazılım:</translation>
    </message>
    <message>
        <source>Language switch:</source>
        <translation>Dil değiştir:</translation>
    </message>
    <message>
        <source>Software Version:</source>
        <translation>Yazılım sürümü:</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Resim</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>View picture file path</source>
        <translation>Resim klasörünü aç</translation>
    </message>
    <message>
        <source>View video file path</source>
        <translation>Video klasörünü aç</translation>
    </message>
    <message>
        <source>Setup picture file path</source>
        <translation>Resim klasörünü seç</translation>
    </message>
    <message>
        <source>Setup video file path</source>
        <translation>Video klasörünü seç</translation>
    </message>
    <message>
        <source>Restart the software, to activate the language setting.</source>
        <translation>Dil ayarının etkinleşmesi için yazılımı yeniden başlatın.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Aç</translation>
    </message>
    <message>
        <source>Save pictures in %1 from now on?</source>
        <translation>Resimler bundan sonra %1 konumuna kaydedilsin mi?</translation>
    </message>
    <message>
        <source>Save videos in %1 from now on?</source>
        <translation>Videolar bundan sonra %1 konumuna kaydedilsin mi?</translation>
    </message>
    <message>
        <source>Save</source>
        <comment>settings tab: the folders pictures and videos are saved in</comment>
        <translation>Kayıt yerleri</translation>
    </message>
</context>
<context>
    <name>ISmallCameraFrame</name>
    <message>
        <source>Picture-in-picture</source>
        <translation>Resim içinde resim</translation>
    </message>
    <message>
        <source>Cameras</source>
        <translation>Kameralar</translation>
    </message>
    <message>
        <source>No camera device available</source>
        <translation>Kullanılabilir kamera yok</translation>
    </message>
</context>
<context>
    <name>ITcpServer</name>
    <message>
        <source>The recorder program %1 is missing.</source>
        <translation>Kayıt programı %1 bulunamadı.</translation>
    </message>
    <message>
        <source>The recorder program %1 cannot be started: %2</source>
        <translation>Kayıt programı %1 başlatılamıyor: %2</translation>
    </message>
    <message>
        <source>A program it needs (its interpreter or loader) is missing.</source>
        <translation>Başlamak için gereken bir program (yorumlayıcısı veya yükleyicisi) bulunamadı.</translation>
    </message>
    <message>
        <source>The recorder ended unexpectedly.</source>
        <translation>Kayıt programı beklenmedik şekilde sona erdi.</translation>
    </message>
    <message>
        <source>The recorder ended unexpectedly (%1).</source>
        <translation>Kayıt programı beklenmedik şekilde sona erdi (%1).</translation>
    </message>
    <message>
        <source>The recorder ended with exit code %1 and gave no reason.</source>
        <translation>Kayıt programı %1 çıkış koduyla sona erdi ve bir neden bildirmedi.</translation>
    </message>
</context>
<context>
    <name>IThicknessFrame</name>
    <message>
        <source>1 thickness</source>
        <translation>Kalınlık 1</translation>
    </message>
    <message>
        <source>3 thickness</source>
        <translation>Kalınlık 3</translation>
    </message>
    <message>
        <source>5 thickness</source>
        <translation>Kalınlık 5</translation>
    </message>
    <message>
        <source>7 thickness</source>
        <translation>Kalınlık 7</translation>
    </message>
    <message>
        <source>10 thickness</source>
        <translation>Kalınlık 10</translation>
    </message>
    <message>
        <source>20 thickness</source>
        <translation>Kalınlık 20</translation>
    </message>
    <message>
        <source>30 thickness</source>
        <translation>Kalınlık 30</translation>
    </message>
</context>
<context>
    <name>ITimelapseButton</name>
    <message>
        <source>sec</source>
        <translation>sn</translation>
    </message>
    <message>
        <source>Start the time-lapse</source>
        <translation>Hızlandırılmış çekimi başlat</translation>
    </message>
    <message>
        <source>Stop the time-lapse</source>
        <translation>Hızlandırılmış çekimi durdur</translation>
    </message>
    <message>
        <source>Pause the time-lapse</source>
        <translation>Hızlandırılmış çekimi duraklat</translation>
    </message>
    <message>
        <source>Resume the time-lapse</source>
        <translation>Hızlandırılmış çekime devam et</translation>
    </message>
</context>
<context>
    <name>ITimelapseFrame</name>
    <message>
        <source>Seconds between two pictures</source>
        <translation>İki resim arasındaki saniye</translation>
    </message>
</context>
<context>
    <name>ITimelapseTimes</name>
    <message>
        <source>Shot</source>
        <translation>Çekilen</translation>
    </message>
    <message>
        <source>Next in</source>
        <translation>Sonrakine</translation>
    </message>
</context>
<context>
    <name>ITimerCaptureControlFrame</name>
    <message>
        <source>Start</source>
        <translation>Başlat</translation>
    </message>
    <message>
        <source>Halt</source>
        <translation>Duraklat</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Durdur</translation>
    </message>
</context>
<context>
    <name>ITimerCaptureFrame</name>
    <message>
        <source>Please input integer greater than 0.</source>
        <translation>Lütfen 0&apos;dan büyük bir tam sayı girin.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Onayla</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>Interval Time</source>
        <translation>Aralık süresi</translation>
    </message>
    <message>
        <source>Capture Pages</source>
        <translation>Çekilecek sayfa</translation>
    </message>
    <message>
        <source>S</source>
        <extracomment>The unit of the interval: seconds.</extracomment>
        <translation>sn</translation>
    </message>
    <message>
        <source>P</source>
        <extracomment>The unit of the count: pages.</extracomment>
        <translation>sayfa</translation>
    </message>
</context>
<context>
    <name>IVideoRecordFrame</name>
    <message>
        <source>Full screen</source>
        <translation>Tam ekran</translation>
    </message>
    <message>
        <source>自动判断</source>
        <translation>Otomatik algıla</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Çık</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Başlat</translation>
    </message>
    <message>
        <source>Halt</source>
        <translation>Duraklat</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Durdur</translation>
    </message>
</context>
<context>
    <name>IVideoRecordMsgBox</name>
    <message>
        <source>Screen recording</source>
        <translation>Ekran kaydı</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Dosyayı aç</translation>
    </message>
    <message>
        <source>Open directory</source>
        <translation>Klasörü aç</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Kapat</translation>
    </message>
</context>
<context>
    <name>ImageView</name>
    <message>
        <source>Please select a picture first</source>
        <translation>Lütfen önce bir resim seçin</translation>
    </message>
    <message>
        <source>it does not exist.</source>
        <translation>mevcut değil.</translation>
    </message>
    <message>
        <source>%1 could not be opened: %2</source>
        <translation>%1 açılamadı: %2</translation>
    </message>
</context>
<context>
    <name>MainFrame</name>
    <message>
        <source>Resolution settings failed, please re-select.</source>
        <translation>Çözünürlük ayarlanamadı, lütfen yeniden seçin.</translation>
    </message>
    <message>
        <source>The camera is not available, or it is caused by power failure, poor contact and being pulled out. Please check the equipment.</source>
        <translation>Kamera kullanılamıyor; elektrik kesintisi, temassızlık veya kablonun çekilmesi neden olmuş olabilir. Lütfen cihazı kontrol edin.</translation>
    </message>
    <message>
        <source>No lumadesk device is found! The possible reasons could be: 1. Lumadesk is not connected properly. 2. Driver program is not installed successfully. 3. The device is damaged.</source>
        <translation>Lumadesk cihazı bulunamadı! Olası nedenler: 1. Lumadesk doğru bağlanmamış. 2. Sürücü başarıyla yüklenmemiş. 3. Cihaz hasarlı.</translation>
    </message>
    <message>
        <source>Saving, please wait!</source>
        <translation>Kaydediliyor, lütfen bekleyin!</translation>
    </message>
    <message>
        <source>Capture failed, please try again.</source>
        <translation>Çekim başarısız, lütfen tekrar deneyin.</translation>
    </message>
    <message>
        <source>Current resolution: 1920*1080</source>
        <translation>Geçerli çözünürlük: 1920*1080</translation>
    </message>
    <message>
        <source>请先选择左边列表文件</source>
        <translation>Lütfen önce soldaki listeden dosya seçin</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Kaydet</translation>
    </message>
    <message>
        <source>Save failed: %1</source>
        <translation>Kaydetme başarısız: %1</translation>
    </message>
    <message>
        <source>Save Successful.</source>
        <translation>Başarıyla kaydedildi.</translation>
    </message>
    <message>
        <source>The picture could not be saved in %1
%2</source>
        <translation>Resim %1 konumuna kaydedilemedi.
%2</translation>
    </message>
    <message>
        <source>The picture of the screen is on the clipboard.</source>
        <translation>Ekranın görüntüsü panoya kopyalandı.</translation>
    </message>
    <message>
        <source>The timed capture stopped at %1 of %2 pictures: the camera gives no picture. Please check that it is connected.</source>
        <translation>Zamanlı çekim durdu, %2 resimden %1 tanesi çekildi: kameradan görüntü gelmiyor. Lütfen kameranın bağlı olduğunu kontrol edin.</translation>
    </message>
    <message>
        <source>These videos were not finished when the program ended. What was written of them is saved:
%1</source>
        <translation>Program sona erdiğinde bu videolar tamamlanmamıştı. Yazılmış olan kısımları kaydedildi:
%1</translation>
    </message>
</context>
<context>
    <name>PictureFile</name>
    <message>
        <source>the picture is too large (%1 x %2 pixels)</source>
        <translation>resim çok büyük (%1 x %2 piksel)</translation>
    </message>
    <message>
        <source>the file cannot be read (%1)</source>
        <translation>dosya okunamıyor (%1)</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>dosya boş</translation>
    </message>
    <message>
        <source>not a picture file</source>
        <translation>resim dosyası değil</translation>
    </message>
    <message>
        <source>the picture cannot be read whole (%1)</source>
        <translation>resim tamamen okunamıyor (%1)</translation>
    </message>
    <message>
        <source>the picture file is cut short</source>
        <translation>resim dosyası yarıda kesilmiş</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Norvalt Lumadesk</source>
        <translation>Norvalt Lumadesk</translation>
    </message>
    <message>
        <source>Norvalt Imaging Technology Co., Ltd.</source>
        <translation>Norvalt Imaging Technology Co., Ltd.</translation>
    </message>
</context>
<context>
    <name>SavedFiles</name>
    <message>
        <source>%1 pictures in %2, from %3 to %4</source>
        <translation>%2 içinde %1 resim, %3 ile %4 arası</translation>
    </message>
</context>
<context>
    <name>TimelapseSeries</name>
    <message>
        <source>The camera is not available, or it is caused by power failure, poor contact and being pulled out. Please check the equipment.</source>
        <translation>Kamera kullanılamıyor; elektrik kesintisi, temassızlık veya kablonun çekilmesi neden olmuş olabilir. Lütfen cihazı kontrol edin.</translation>
    </message>
    <message>
        <source>The video could not be saved.</source>
        <translation>Video kaydedilemedi.</translation>
    </message>
    <message>
        <source>No picture was taken, no video is saved.</source>
        <translation>Hiç resim çekilmedi, video kaydedilmedi.</translation>
    </message>
    <message>
        <source>The video could not be saved: %1
%2</source>
        <translation>Video kaydedilemedi: %1
%2</translation>
    </message>
    <message>
        <source>The video is saved, but not whole: %1
Pictures in it: %2 of %3. The rest could not be written: %4</source>
        <translation>Video kaydedildi, ancak eksik: %1
İçindeki resimler: %3 resimden %2 tanesi. Geri kalanı yazılamadı: %4</translation>
    </message>
    <message>
        <source>Video is saved: %1</source>
        <translation>Video kaydedildi: %1</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>TEngineManager</name>
    <message>
        <source>Fetching %1</source>
        <translation>Загрузка: %1</translation>
    </message>
    <message>
        <source>Verifying the signature</source>
        <translation>Проверка подписи</translation>
    </message>
    <message>
        <source>Checking %1</source>
        <translation>Проверка: %1</translation>
    </message>
    <message>
        <source>Installing</source>
        <translation>Установка</translation>
    </message>
    <message>
        <source>Installed %1 %2 and deno %3.</source>
        <translation>Установлены %1 %2 и deno %3.</translation>
    </message>
    <message>
        <source>Up to date: %1 %2 and deno %3.</source>
        <translation>Обновление не нужно: %1 %2 и deno %3.</translation>
    </message>
    <message>
        <source>Rolled back to %1 %2 and deno %3.</source>
        <translation>Возвращены %1 %2 и deno %3.</translation>
    </message>
    <message>
        <source>No download engine of the program&apos;s own is installed.</source>
        <translation>Собственный загрузчик программы не установлен.</translation>
    </message>
    <message>
        <source>No earlier download engine is kept to roll back to.</source>
        <translation>Предыдущей версии загрузчика для возврата нет.</translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>&amp;Log</source>
        <translation>&amp;Журнал</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Назад</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Далее</translation>
    </message>
    <message>
        <source>&amp;Convert</source>
        <translation>&amp;Конвертировать</translation>
    </message>
    <message>
        <source>&amp;Join Now</source>
        <translation>Объ&amp;единить</translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation>&amp;Готово</translation>
    </message>
    <message>
        <source>&amp;Download</source>
        <translation>Скач&amp;ать</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Выход</translation>
    </message>
    <message>
        <source>Canc&amp;el</source>
        <translation>&amp;Отмена</translation>
    </message>
</context>
<context>
    <name>TPageController</name>
    <message>
        <source>Do you really want to cancel the downloading?</source>
        <translation>Вы действительно хотите прервать скачивание?</translation>
    </message>
    <message>
        <source>Welcome to %s! What do you want to do?</source>
        <translation>Добро пожаловать в %s! Что вы хотите сделать?</translation>
    </message>
    <message>
        <source>Select the file(s) you want to convert. Use &quot;Move Up&quot; and &quot;Move Down&quot; to change the order.</source>
        <translation>Выберите файлы для конвертации. Порядок меняется кнопками «Вверх» и «Вниз».</translation>
    </message>
    <message>
        <source>Select an output mode and specify a path for the output files.</source>
        <translation>Выберите формат и укажите папку для готовых файлов.</translation>
    </message>
    <message>
        <source>Conversion information.</source>
        <translation>Ход конвертации.</translation>
    </message>
    <message>
        <source>The conversion is finished.</source>
        <translation>Конвертация завершена.</translation>
    </message>
    <message>
        <source>Copy a YouTube link from your browser address bar and Paste here</source>
        <translation>Скопируйте ссылку на YouTube из адресной строки браузера и вставьте её сюда</translation>
    </message>
    <message>
        <source>Downloading information.</source>
        <translation>Ход скачивания.</translation>
    </message>
    <message>
        <source>The downloading is finished.</source>
        <translation>Скачивание завершено.</translation>
    </message>
    <message>
        <source>Are you sure to cancel and go back?</source>
        <translation>Вы действительно хотите отменить и вернуться назад?</translation>
    </message>
    <message>
        <source>Are you sure to cancel?</source>
        <translation>Вы действительно хотите отменить?</translation>
    </message>
    <message>
        <source>Please add the video files you want to convert</source>
        <translation>Добавьте видеофайлы, которые нужно конвертировать</translation>
    </message>
    <message>
        <source>Are you sure to quit now?</source>
        <translation>Вы действительно хотите выйти из программы?</translation>
    </message>
    <message>
        <source>Fail to create directory! Please check if output folder have the right format!</source>
        <translation>Не удалось создать папку! Проверьте, правильно ли указана папка для сохранения.</translation>
    </message>
    <message>
        <source>Do you really want to cancel the conversion?</source>
        <translation>Вы действительно хотите прервать конвертацию?</translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation>Ожидание...</translation>
    </message>
    <message>
        <source>Converting...</source>
        <translation>Конвертация...</translation>
    </message>
    <message>
        <source>Finish.</source>
        <translation>Готово.</translation>
    </message>
    <message>
        <source>Failed.</source>
        <translation>Ошибка.</translation>
    </message>
    <message>
        <source>Output file:</source>
        <translation>Выходной файл:</translation>
    </message>
    <message>
        <source>Current file:</source>
        <translation>Текущий файл:</translation>
    </message>
    <message>
        <source>Paused.</source>
        <translation>Приостановлено.</translation>
    </message>
    <message>
        <source>Downloads from today&apos;s sites need the current download engine (yt-dlp and deno, about 90 MB). Get it now?</source>
        <translation>Для скачивания с современных сайтов нужна актуальная программа скачивания (yt-dlp и deno, около 90 МБ). Загрузить её сейчас?</translation>
    </message>
    <message>
        <source>Download engine (yt-dlp and deno)</source>
        <translation>Программа скачивания (yt-dlp и deno)</translation>
    </message>
    <message>
        <source>Getting the download engine...</source>
        <translation>Загрузка программы скачивания...</translation>
    </message>
</context>
<context>
    <name>TRunJournal</name>
    <message>
        <source>The last conversion was interrupted: %1 of %2 files are done. Convert the remaining %3?</source>
        <translation>Последняя конвертация была прервана. Готово файлов: %1 из %2. Конвертировать оставшиеся (%3)?</translation>
    </message>
    <message>
        <source>The last download was interrupted: %1 of %2 links are done. Download the remaining %3?</source>
        <translation>Последняя загрузка была прервана. Готово ссылок: %1 из %2. Загрузить оставшиеся (%3)?</translation>
    </message>
</context>
<context>
    <name>TSourceList</name>
    <message>
        <source>Duration: %1</source>
        <translation>Длительность: %1</translation>
    </message>
    <message>
        <source>Bit rate: %1</source>
        <translation>Битрейт: %1</translation>
    </message>
    <message>
        <source>Audio Bit rate: %1</source>
        <translation>Битрейт звука: %1</translation>
    </message>
    <message>
        <source>Dimension: %1 x %2</source>
        <translation>Размер кадра: %1 × %2</translation>
    </message>
    <message>
        <source>Audio Encoder: %1</source>
        <translation>Аудиокодек: %1</translation>
    </message>
    <message>
        <source>Duration is not preseted</source>
        <translation>неизвестна</translation>
    </message>
    <message>
        <source>Bit rate is not preseted</source>
        <translation>неизвестен</translation>
    </message>
</context>
<context>
    <name>mw::TConvertingPage</name>
    <message>
        <source>Status</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Current file:</source>
        <translation>Текущий файл:</translation>
    </message>
    <message>
        <source>Estimated overall time:</source>
        <translation>Расчётное время:</translation>
    </message>
    <message>
        <source>Elapsed time:</source>
        <translation>Прошло времени:</translation>
    </message>
    <message>
        <source>Time left:</source>
        <translation>Осталось времени:</translation>
    </message>
    <message>
        <source>Overall Progress:</source>
        <translation>Общий ход:</translation>
    </message>
    <message>
        <source>Post-Progress Options</source>
        <translation>По завершении</translation>
    </message>
    <message>
        <source>&amp;Play a sound when conversion is finished</source>
        <translation>&amp;Воспроизвести звук по окончании конвертации</translation>
    </message>
    <message>
        <source>&amp;Shut down the computer after all tasks are finished</source>
        <translation>Выкл&amp;ючить компьютер после завершения всех задач</translation>
    </message>
    <message>
        <source>P&amp;review</source>
        <translation>&amp;Предпросмотр</translation>
    </message>
    <message>
        <source>Show the pictures being converted in a small window</source>
        <translation>Показывать конвертируемые кадры в маленьком окне</translation>
    </message>
    <message>
        <source>Auto: as many as convert the files fastest on this computer</source>
        <translation>Авто: столько, сколько быстрее всего конвертирует этот компьютер</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
    <message>
        <source>Con&amp;vert</source>
        <translation>Конвер&amp;тировать</translation>
    </message>
    <message>
        <source>files at once</source>
        <translation>файлов одновременно</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Длительность</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Ход</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Путь</translation>
    </message>
    <message>
        <source>Width x Height</source>
        <translation>Ширина x высота</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>Соотношение сторон</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>Hold the conversion; the times leave the pause out</source>
        <translation>Приостановить конвертацию; время паузы не учитывается</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Файлы</translation>
    </message>
</context>
<context>
    <name>mw::TDownloadChoices</name>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Audio onl&amp;y</source>
        <translation>&amp;Только звук</translation>
    </message>
    <message>
        <source>Audio format</source>
        <translation>Формат звука</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Оригинал</translation>
    </message>
    <message>
        <source>When a site asks to confirm that you are not a bot, the download engine
uses the cookies of this browser (sign in to the site there first).</source>
        <translation>Когда сайт просит подтвердить, что вы не бот, загрузчик
берёт cookie этого браузера (сначала войдите на сайт в нём).</translation>
    </message>
    <message>
        <source>Wait for premieres and streams that have not begun</source>
        <translation>Ждать премьеры и трансляции, которые ещё не начались</translation>
    </message>
    <message>
        <source>Otherwise such a link is skipped, with the time it starts.</source>
        <translation>Иначе такая ссылка пропускается, с указанием времени её начала.</translation>
    </message>
    <message>
        <source>Audio language:</source>
        <translation>Язык звука:</translation>
    </message>
    <message>
        <source>Coo&amp;kies from:</source>
        <translation>Cookie из &amp;браузера:</translation>
    </message>
    <message>
        <source>Record live streams</source>
        <translation>Записывать прямые трансляции</translation>
    </message>
    <message>
        <source>A live stream is recorded until you stop it (at most 12 hours).
Otherwise such a link is skipped.</source>
        <translation>Прямая трансляция записывается, пока вы не остановите запись (не дольше 12 часов).
Иначе такая ссылка пропускается.</translation>
    </message>
</context>
<context>
    <name>mw::TDownloadPagesView</name>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Вставить</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Удалить</translation>
    </message>
    <message>
        <source>&amp;Empty</source>
        <translation>О&amp;чистить</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>This video is part of a playlist. Download the whole playlist, or only this video?</source>
        <translation>Это видео входит в плейлист. Скачать весь плейлист или только это видео?</translation>
    </message>
    <message>
        <source>The whole playlist</source>
        <translation>Весь плейлист</translation>
    </message>
    <message>
        <source>Only this video</source>
        <translation>Только это видео</translation>
    </message>
    <message>
        <source>Add the video of this playlist?</source>
        <translation>Добавить видео из этого плейлиста?</translation>
    </message>
    <message numerus="yes">
        <source>Add the %n videos of this playlist?</source>
        <translation>
            <numerusform>Добавить %n видео из этого плейлиста?</numerusform>
            <numerusform>Добавить %n видео из этого плейлиста?</numerusform>
            <numerusform>Добавить %n видео из этого плейлиста?</numerusform>
        </translation>
    </message>
    <message>
        <source>The list has more than %1 videos; the first %1 are taken.</source>
        <translation>В списке больше %1 видео; берутся первые %1.</translation>
    </message>
</context>
<context>
    <name>mw::TDownloadingPage</name>
    <message>
        <source>Status</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Quality:</source>
        <translation>Качество:</translation>
    </message>
    <message>
        <source>Progress:</source>
        <translation>Ход:</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Размер</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Скорость</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Ход</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>Ссылка</translation>
    </message>
    <message>
        <source>Current file:</source>
        <translation>Текущий файл:</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>Состояние:</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Скорость:</translation>
    </message>
    <message>
        <source>Elapsed time:</source>
        <translation>Прошло времени:</translation>
    </message>
    <message>
        <source>Time left:</source>
        <translation>Осталось времени:</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Загрузки</translation>
    </message>
    <message>
        <source>Stop recording</source>
        <translation>Остановить запись</translation>
    </message>
</context>
<context>
    <name>mw::TFilePage</name>
    <message>
        <source>All Supported Formats</source>
        <translation>Все поддерживаемые форматы</translation>
    </message>
    <message>
        <source>All Video Formats (all types)</source>
        <translation>Все видеоформаты (все типы)</translation>
    </message>
    <message>
        <source>All Audio Formats (all types)</source>
        <translation>Все аудиоформаты (все типы)</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Все файлы</translation>
    </message>
    <message>
        <source>Not a media file</source>
        <translation>Это не медиафайл</translation>
    </message>
    <message>
        <source>No player for this type of file is installed.</source>
        <translation>Для файлов этого типа не установлен проигрыватель.</translation>
    </message>
    <message>
        <source>&amp;Add File(s)...</source>
        <translation>Доб&amp;авить файлы...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Удалить</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>О&amp;чистить</translation>
    </message>
    <message>
        <source>&amp;Move Up</source>
        <translation>Вв&amp;ерх</translation>
    </message>
    <message>
        <source>M&amp;ove Down</source>
        <translation>Вни&amp;з</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>Восп&amp;роизвести</translation>
    </message>
    <message>
        <source>C&amp;rop &amp;&amp; Trim</source>
        <translation>&amp;Кадрирование и обрезка</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Файлы</translation>
    </message>
</context>
<context>
    <name>mw::TFormAbout</name>
    <message>
        <source>About %1</source>
        <translation>О программе %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Версия %1</translation>
    </message>
    <message>
        <source>Web site:</source>
        <translation>Сайт:</translation>
    </message>
    <message>
        <source>Support:</source>
        <translation>Поддержка:</translation>
    </message>
    <message>
        <source>Update download engine</source>
        <translation>Обновить программу скачивания</translation>
    </message>
    <message>
        <source>Click &quot;Updates...&quot; to look for a newer version.
The download page opens in your web browser.</source>
        <translation>Нажмите «Обновления...», чтобы проверить наличие новой версии.
Страница загрузки откроется в браузере.</translation>
    </message>
    <message>
        <source>&amp;Updates...</source>
        <translation>&amp;Обновления...</translation>
    </message>
    <message>
        <source>Product information</source>
        <translation>О продукте</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;ОК</translation>
    </message>
    <message>
        <source>Updating...</source>
        <translation>Обновление...</translation>
    </message>
    <message>
        <source>&amp;Language:</source>
        <translation>&amp;Язык:</translation>
    </message>
    <message>
        <source>System default</source>
        <translation>Как в системе</translation>
    </message>
    <message>
        <source>The language changes at the next start.</source>
        <translation>Язык сменится при следующем запуске.</translation>
    </message>
    <message>
        <source>Update now</source>
        <translation>Обновить сейчас</translation>
    </message>
    <message>
        <source>Roll back</source>
        <translation>Откатить</translation>
    </message>
    <message>
        <source>Keep the download engine up to date</source>
        <translation>Автоматически обновлять программу скачивания</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>Канал:</translation>
    </message>
    <message>
        <source>%1 %2, %3, channel %4
deno %5</source>
        <translation>%1 %2, %3, канал %4
deno %5</translation>
    </message>
    <message>
        <source>The program&apos;s own engine is not installed.</source>
        <translation>Собственная программа скачивания не установлена.</translation>
    </message>
    <message>
        <source>Last check: never</source>
        <translation>Последняя проверка: никогда</translation>
    </message>
    <message>
        <source>Last check: today</source>
        <translation>Последняя проверка: сегодня</translation>
    </message>
    <message>
        <source>Last check: 1 day ago</source>
        <translation>Последняя проверка: 1 день назад</translation>
    </message>
    <message numerus="yes">
        <source>Last check: %n days ago</source>
        <translation>
            <numerusform>Последняя проверка: %n день назад</numerusform>
            <numerusform>Последняя проверка: %n дня назад</numerusform>
            <numerusform>Последняя проверка: %n дней назад</numerusform>
        </translation>
    </message>
    <message>
        <source>An update of the download engine is running.</source>
        <translation>Уже идёт обновление программы скачивания.</translation>
    </message>
    <message>
        <source>Rolling back...</source>
        <translation>Откат...</translation>
    </message>
</context>
<context>
    <name>mw::TFormFailedAddFile</name>
    <message>
        <source>Failed to Add Files</source>
        <translation>Не удалось добавить файлы</translation>
    </message>
    <message>
        <source>Failed to add the following files. The converter might not support the file type or might not support the codec that was used to compress the file. Click &quot;More Information&quot; to view a list of supported file types and releavant codecs.</source>
        <translation>Не удалось добавить следующие файлы. Возможно, конвертер не поддерживает этот тип файлов или кодек, которым файл был сжат. Нажмите «Подробнее», чтобы увидеть список поддерживаемых типов файлов и кодеков.</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>More Information...</source>
        <translation>Подробнее...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>mw::TFormLog</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;ОК</translation>
    </message>
    <message>
        <source>&amp;Delete Log</source>
        <translation>&amp;Удалить журнал</translation>
    </message>
    <message>
        <source>&amp;Save Log...</source>
        <translation>&amp;Сохранить журнал...</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Журнал</translation>
    </message>
</context>
<context>
    <name>mw::TFormMain</name>
    <message>
        <source>Minimise</source>
        <translation>Свернуть</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Help Content</source>
        <translation>Содержание справки</translation>
    </message>
    <message>
        <source>How Tos &amp;&amp; Tutorial Videos...</source>
        <translation>Инструкции и обучающие видео...</translation>
    </message>
    <message>
        <source>Home Page...</source>
        <translation>Домашняя страница...</translation>
    </message>
    <message>
        <source>More Free Tools...</source>
        <translation>Другие бесплатные программы...</translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <translation>Проверить обновления...</translation>
    </message>
    <message>
        <source>Contact Technical Support...</source>
        <translation>Связаться с технической поддержкой...</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Не сейчас</translation>
    </message>
</context>
<context>
    <name>mw::TFormShutdown</name>
    <message>
        <source>Shutdown</source>
        <translation>Выключение</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Внимание!</translation>
    </message>
    <message>
        <source>If you don&apos;t press cancel now, 
%1
will shut down the computer.</source>
        <translation>Если вы сейчас не нажмёте «Отмена»,
%1
выключит компьютер.</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Отмена</translation>
    </message>
</context>
<context>
    <name>mw::TFormYouTubeHQ</name>
    <message>
        <source>Prefer YouTube high quality</source>
        <translation>Предпочитать высокое качество YouTube</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Формат</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Видео</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Аудио</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;ОК</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Отмена</translation>
    </message>
</context>
<context>
    <name>mw::TLinkPage</name>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Вставить</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Удалить</translation>
    </message>
    <message>
        <source>E&amp;mpty</source>
        <translation>О&amp;чистить</translation>
    </message>
    <message>
        <source>&amp;Output directory:</source>
        <translation>&amp;Папка для сохранения:</translation>
    </message>
    <message>
        <source>&amp;Select...</source>
        <translation>Об&amp;зор...</translation>
    </message>
    <message>
        <source>Prefer YouTube high &amp;quality</source>
        <translation>Высокое &amp;качество YouTube</translation>
    </message>
    <message>
        <source>Co&amp;nfig...</source>
        <translation>Настро&amp;ить...</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Автоматически</translation>
    </message>
    <message>
        <source>Built-in</source>
        <translation>Встроенный</translation>
    </message>
    <message>
        <source>Automatic: yt-dlp when it is installed, else the built-in downloader.
yt-dlp also takes links of other sites.</source>
        <translation>Автоматически: yt-dlp, если он установлен, иначе встроенный загрузчик.
yt-dlp принимает и ссылки других сайтов.</translation>
    </message>
    <message>
        <source>Download &amp;with:</source>
        <translation>За&amp;грузчик:</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Ссылки</translation>
    </message>
    <message>
        <source>yt-dlp only: the built-in downloader takes one link at a time</source>
        <translation>Только yt-dlp: встроенный загрузчик скачивает ссылки по одной</translation>
    </message>
    <message>
        <source>Downlo&amp;ad</source>
        <translation>Скачивать ссы&amp;лки по</translation>
    </message>
    <message>
        <source>links at once</source>
        <translation>за раз</translation>
    </message>
</context>
<context>
    <name>mw::TModePage</name>
    <message>
        <source>&amp;Download video from YouTube</source>
        <translation>Скачать видео с &amp;YouTube</translation>
    </message>
    <message>
        <source>&amp;Convert audio/video (previously downloaded) from file</source>
        <translation>&amp;Конвертировать аудио/видео из файла</translation>
    </message>
</context>
<context>
    <name>mw::TOutputPageView</name>
    <message>
        <source>&amp;Output directory:</source>
        <translation>&amp;Папка для сохранения:</translation>
    </message>
    <message>
        <source>&amp;Select...</source>
        <translation>Об&amp;зор...</translation>
    </message>
    <message>
        <source>Convert to:</source>
        <translation>Конвертировать в:</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Профиль:</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Профили</translation>
    </message>
    <message>
        <source>Even out loudness (EBU R128)</source>
        <translation>Выровнять громкость (EBU R128)</translation>
    </message>
    <message>
        <source>Loudness target</source>
        <translation>Целевая громкость</translation>
    </message>
    <message>
        <source>−16 LUFS (web, music)</source>
        <translation>−16 LUFS (веб, музыка)</translation>
    </message>
    <message>
        <source>−23 LUFS (broadcast)</source>
        <translation>−23 LUFS (вещание)</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Видео</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Устройство</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Аудио</translation>
    </message>
</context>
<context>
    <name>mw::TPreviewWindow</name>
    <message>
        <source>Close the preview (Esc)</source>
        <translation>Закрыть предпросмотр (Esc)</translation>
    </message>
</context>
<context>
    <name>mw::TSummaryPage</name>
    <message>
        <source>%s has finished the conversion.</source>
        <translation>Программа %s завершила конвертацию.</translation>
    </message>
    <message>
        <source>%s has finished the downloading.</source>
        <translation>Программа %s завершила скачивание.</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Итоги</translation>
    </message>
    <message>
        <source>Total files:</source>
        <translation>Всего файлов:</translation>
    </message>
    <message>
        <source>Successed:</source>
        <translation>Успешно:</translation>
    </message>
    <message>
        <source>Failed:</source>
        <translation>С ошибкой:</translation>
    </message>
    <message>
        <source>To convert other files, click &quot;Finish&quot;. Click &quot;Exit&quot; to quit %s.</source>
        <translation>Чтобы конвертировать другие файлы, нажмите «Готово». Нажмите «Выход», чтобы закрыть %s.</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Открыть папку</translation>
    </message>
    <message>
        <source>&amp;Convert the downloaded file(s) now! </source>
        <translation>&amp;Конвертировать скачанные файлы сейчас! </translation>
    </message>
</context>
</TS>

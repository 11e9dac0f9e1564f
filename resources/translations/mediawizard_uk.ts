<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk">
<context>
    <name>TEngineManager</name>
    <message>
        <source>Fetching %1</source>
        <translation>Завантаження: %1</translation>
    </message>
    <message>
        <source>Verifying the signature</source>
        <translation>Перевірка підпису</translation>
    </message>
    <message>
        <source>Checking %1</source>
        <translation>Перевірка: %1</translation>
    </message>
    <message>
        <source>Installing</source>
        <translation>Встановлення</translation>
    </message>
    <message>
        <source>Installed %1 %2 and deno %3.</source>
        <translation>Встановлено %1 %2 і deno %3.</translation>
    </message>
    <message>
        <source>Up to date: %1 %2 and deno %3.</source>
        <translation>Оновлення не потрібне: %1 %2 і deno %3.</translation>
    </message>
    <message>
        <source>Rolled back to %1 %2 and deno %3.</source>
        <translation>Повернуто %1 %2 і deno %3.</translation>
    </message>
    <message>
        <source>No download engine of the program&apos;s own is installed.</source>
        <translation>Власний завантажувач програми не встановлено.</translation>
    </message>
    <message>
        <source>No earlier download engine is kept to roll back to.</source>
        <translation>Попередньої версії завантажувача для повернення немає.</translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Довідка</translation>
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
        <translation>Да&amp;лі</translation>
    </message>
    <message>
        <source>&amp;Convert</source>
        <translation>&amp;Конвертувати</translation>
    </message>
    <message>
        <source>&amp;Join Now</source>
        <translation>Об&apos;&amp;єднати</translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation>&amp;Готово</translation>
    </message>
    <message>
        <source>&amp;Download</source>
        <translation>Заван&amp;тажити</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Вихід</translation>
    </message>
    <message>
        <source>Canc&amp;el</source>
        <translation>&amp;Скасувати</translation>
    </message>
</context>
<context>
    <name>TPageController</name>
    <message>
        <source>Do you really want to cancel the downloading?</source>
        <translation>Ви справді хочете перервати завантаження?</translation>
    </message>
    <message>
        <source>Welcome to %s! What do you want to do?</source>
        <translation>Ласкаво просимо до %s! Що ви хочете зробити?</translation>
    </message>
    <message>
        <source>Select the file(s) you want to convert. Use &quot;Move Up&quot; and &quot;Move Down&quot; to change the order.</source>
        <translation>Виберіть файли для конвертації. Порядок змінюється кнопками «Вгору» і «Вниз».</translation>
    </message>
    <message>
        <source>Select an output mode and specify a path for the output files.</source>
        <translation>Виберіть формат і вкажіть теку для готових файлів.</translation>
    </message>
    <message>
        <source>Conversion information.</source>
        <translation>Перебіг конвертації.</translation>
    </message>
    <message>
        <source>The conversion is finished.</source>
        <translation>Конвертацію завершено.</translation>
    </message>
    <message>
        <source>Copy a YouTube link from your browser address bar and Paste here</source>
        <translation>Скопіюйте посилання на YouTube з адресного рядка браузера і вставте його сюди</translation>
    </message>
    <message>
        <source>Downloading information.</source>
        <translation>Перебіг завантаження.</translation>
    </message>
    <message>
        <source>The downloading is finished.</source>
        <translation>Завантаження завершено.</translation>
    </message>
    <message>
        <source>Are you sure to cancel and go back?</source>
        <translation>Ви справді хочете скасувати й повернутися назад?</translation>
    </message>
    <message>
        <source>Are you sure to cancel?</source>
        <translation>Ви справді хочете скасувати?</translation>
    </message>
    <message>
        <source>Please add the video files you want to convert</source>
        <translation>Додайте відеофайли, які потрібно конвертувати</translation>
    </message>
    <message>
        <source>Are you sure to quit now?</source>
        <translation>Ви справді хочете вийти з програми?</translation>
    </message>
    <message>
        <source>Fail to create directory! Please check if output folder have the right format!</source>
        <translation>Не вдалося створити теку! Перевірте, чи правильно вказано теку для збереження.</translation>
    </message>
    <message>
        <source>Do you really want to cancel the conversion?</source>
        <translation>Ви справді хочете перервати конвертацію?</translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation>Очікування...</translation>
    </message>
    <message>
        <source>Converting...</source>
        <translation>Конвертація...</translation>
    </message>
    <message>
        <source>Finish.</source>
        <translation>Готово.</translation>
    </message>
    <message>
        <source>Failed.</source>
        <translation>Помилка.</translation>
    </message>
    <message>
        <source>Output file:</source>
        <translation>Вихідний файл:</translation>
    </message>
    <message>
        <source>Current file:</source>
        <translation>Поточний файл:</translation>
    </message>
    <message>
        <source>Paused.</source>
        <translation>Призупинено.</translation>
    </message>
    <message>
        <source>Downloads from today&apos;s sites need the current download engine (yt-dlp and deno, about 90 MB). Get it now?</source>
        <translation>Для завантаження із сучасних сайтів потрібна актуальна програма завантаження (yt-dlp і deno, близько 90 МБ). Отримати її зараз?</translation>
    </message>
    <message>
        <source>Download engine (yt-dlp and deno)</source>
        <translation>Програма завантаження (yt-dlp і deno)</translation>
    </message>
    <message>
        <source>Getting the download engine...</source>
        <translation>Отримання програми завантаження...</translation>
    </message>
</context>
<context>
    <name>TRunJournal</name>
    <message>
        <source>The last conversion was interrupted: %1 of %2 files are done. Convert the remaining %3?</source>
        <translation>Останню конвертацію було перервано. Готово файлів: %1 з %2. Конвертувати решту (%3)?</translation>
    </message>
    <message>
        <source>The last download was interrupted: %1 of %2 links are done. Download the remaining %3?</source>
        <translation>Останнє завантаження було перервано. Готово посилань: %1 з %2. Завантажити решту (%3)?</translation>
    </message>
</context>
<context>
    <name>TSourceList</name>
    <message>
        <source>Duration: %1</source>
        <translation>Тривалість: %1</translation>
    </message>
    <message>
        <source>Bit rate: %1</source>
        <translation>Бітрейт: %1</translation>
    </message>
    <message>
        <source>Audio Bit rate: %1</source>
        <translation>Бітрейт звуку: %1</translation>
    </message>
    <message>
        <source>Dimension: %1 x %2</source>
        <translation>Розмір кадру: %1 × %2</translation>
    </message>
    <message>
        <source>Audio Encoder: %1</source>
        <translation>Аудіокодек: %1</translation>
    </message>
    <message>
        <source>Duration is not preseted</source>
        <translation>невідома</translation>
    </message>
    <message>
        <source>Bit rate is not preseted</source>
        <translation>невідомий</translation>
    </message>
</context>
<context>
    <name>mw::TConvertingPage</name>
    <message>
        <source>Name</source>
        <translation>Ім&apos;я</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Тривалість</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Стан</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Перебіг</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Шлях</translation>
    </message>
    <message>
        <source>Current file:</source>
        <translation>Поточний файл:</translation>
    </message>
    <message>
        <source>Estimated overall time:</source>
        <translation>Орієнтовний час:</translation>
    </message>
    <message>
        <source>Elapsed time:</source>
        <translation>Минуло часу:</translation>
    </message>
    <message>
        <source>Time left:</source>
        <translation>Залишилося:</translation>
    </message>
    <message>
        <source>Overall Progress:</source>
        <translation>Загальний перебіг:</translation>
    </message>
    <message>
        <source>Post-Progress Options</source>
        <translation>Після завершення</translation>
    </message>
    <message>
        <source>&amp;Play a sound when conversion is finished</source>
        <translation>&amp;Відтворити звук після конвертації</translation>
    </message>
    <message>
        <source>&amp;Shut down the computer after all tasks are finished</source>
        <translation>Вимкн&amp;ути комп&apos;ютер після всіх завдань</translation>
    </message>
    <message>
        <source>P&amp;review</source>
        <translation>&amp;Попередній перегляд</translation>
    </message>
    <message>
        <source>Show the pictures being converted in a small window</source>
        <translation>Показувати кадри, що конвертуються, у маленькому вікні</translation>
    </message>
    <message>
        <source>Auto: as many as convert the files fastest on this computer</source>
        <translation>Авто: стільки, скільки найшвидше конвертує цей комп&apos;ютер</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
    <message>
        <source>Con&amp;vert</source>
        <translation>Конвер&amp;тувати</translation>
    </message>
    <message>
        <source>files at once</source>
        <translation>файлів одночасно</translation>
    </message>
    <message>
        <source>Width x Height</source>
        <translation>Ширина x висота</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>Співвідношення сторін</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>Hold the conversion; the times leave the pause out</source>
        <translation>Призупинити конвертацію; час паузи не враховується</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продовжити</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Файли</translation>
    </message>
</context>
<context>
    <name>mw::TDownloadChoices</name>
    <message>
        <source>None</source>
        <translation>Немає</translation>
    </message>
    <message>
        <source>Audio onl&amp;y</source>
        <translation>Лише &amp;аудіо</translation>
    </message>
    <message>
        <source>Audio format</source>
        <translation>Формат аудіо</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Оригінал</translation>
    </message>
    <message>
        <source>When a site asks to confirm that you are not a bot, the download engine
uses the cookies of this browser (sign in to the site there first).</source>
        <translation>Коли сайт просить підтвердити, що ви не бот, завантажувач
бере cookie цього браузера (спершу увійдіть у ньому на сайт).</translation>
    </message>
    <message>
        <source>Wait for premieres and streams that have not begun</source>
        <translation>Чекати на прем&apos;єри й трансляції, які ще не почалися</translation>
    </message>
    <message>
        <source>Otherwise such a link is skipped, with the time it starts.</source>
        <translation>Інакше таке посилання пропускається, із зазначенням часу його початку.</translation>
    </message>
    <message>
        <source>Audio language:</source>
        <translation>Мова аудіо:</translation>
    </message>
    <message>
        <source>Coo&amp;kies from:</source>
        <translation>Cookie з б&amp;раузера:</translation>
    </message>
    <message>
        <source>Record live streams</source>
        <translation>Записувати прямі трансляції</translation>
    </message>
    <message>
        <source>A live stream is recorded until you stop it (at most 12 hours).
Otherwise such a link is skipped.</source>
        <translation>Пряма трансляція записується, доки ви не зупините запис (не довше 12 годин).
Інакше таке посилання пропускається.</translation>
    </message>
</context>
<context>
    <name>mw::TDownloadPagesView</name>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Вставити</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>Видал&amp;ити</translation>
    </message>
    <message>
        <source>&amp;Empty</source>
        <translation>О&amp;чистити</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продовжити</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>This video is part of a playlist. Download the whole playlist, or only this video?</source>
        <translation>Це відео входить до плейлиста. Завантажити весь плейлист чи лише це відео?</translation>
    </message>
    <message>
        <source>The whole playlist</source>
        <translation>Весь плейлист</translation>
    </message>
    <message>
        <source>Only this video</source>
        <translation>Лише це відео</translation>
    </message>
    <message>
        <source>Add the video of this playlist?</source>
        <translation>Додати відео з цього плейлиста?</translation>
    </message>
    <message numerus="yes">
        <source>Add the %n videos of this playlist?</source>
        <translation>
            <numerusform>Додати %n відео з цього плейлиста?</numerusform>
            <numerusform>Додати %n відео з цього плейлиста?</numerusform>
            <numerusform>Додати %n відео з цього плейлиста?</numerusform>
        </translation>
    </message>
    <message>
        <source>The list has more than %1 videos; the first %1 are taken.</source>
        <translation>У списку понад %1 відео; беруться перші %1.</translation>
    </message>
</context>
<context>
    <name>mw::TDownloadingPage</name>
    <message>
        <source>Name</source>
        <translation>Ім&apos;я</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Стан</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Розмір</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Швидкість</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Перебіг</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>Посилання</translation>
    </message>
    <message>
        <source>Current file:</source>
        <translation>Поточний файл:</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>Стан:</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Швидкість:</translation>
    </message>
    <message>
        <source>Elapsed time:</source>
        <translation>Минуло часу:</translation>
    </message>
    <message>
        <source>Time left:</source>
        <translation>Залишилося:</translation>
    </message>
    <message>
        <source>Quality:</source>
        <translation>Якість:</translation>
    </message>
    <message>
        <source>Progress:</source>
        <translation>Перебіг:</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Завантаження</translation>
    </message>
    <message>
        <source>Stop recording</source>
        <translation>Зупинити запис</translation>
    </message>
</context>
<context>
    <name>mw::TFilePage</name>
    <message>
        <source>All Supported Formats</source>
        <translation>Усі підтримувані формати</translation>
    </message>
    <message>
        <source>All Video Formats (all types)</source>
        <translation>Усі відеоформати (усі типи)</translation>
    </message>
    <message>
        <source>All Audio Formats (all types)</source>
        <translation>Усі аудіоформати (усі типи)</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Усі файли</translation>
    </message>
    <message>
        <source>&amp;Add File(s)...</source>
        <translation>Дод&amp;ати файли...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>Видал&amp;ити</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>О&amp;чистити</translation>
    </message>
    <message>
        <source>&amp;Move Up</source>
        <translation>Вго&amp;ру</translation>
    </message>
    <message>
        <source>M&amp;ove Down</source>
        <translation>Вни&amp;з</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>Від&amp;творити</translation>
    </message>
    <message>
        <source>C&amp;rop &amp;&amp; Trim</source>
        <translation>&amp;Кадрування й обрізання</translation>
    </message>
    <message>
        <source>Not a media file</source>
        <translation>Це не медіафайл</translation>
    </message>
    <message>
        <source>No player for this type of file is installed.</source>
        <translation>Для файлів цього типу не встановлено програвача.</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Файли</translation>
    </message>
</context>
<context>
    <name>mw::TFormAbout</name>
    <message>
        <source>About %1</source>
        <translation>Про програму %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Версія %1</translation>
    </message>
    <message>
        <source>Web site:</source>
        <translation>Сайт:</translation>
    </message>
    <message>
        <source>Support:</source>
        <translation>Підтримка:</translation>
    </message>
    <message>
        <source>Update download engine</source>
        <translation>Оновити програму завантаження</translation>
    </message>
    <message>
        <source>Click &quot;Updates...&quot; to look for a newer version.
The download page opens in your web browser.</source>
        <translation>Натисніть «Оновлення...», щоб пошукати новішу версію.
Сторінка завантаження відкриється у браузері.</translation>
    </message>
    <message>
        <source>&amp;Updates...</source>
        <translation>&amp;Оновлення...</translation>
    </message>
    <message>
        <source>Product information</source>
        <translation>Про продукт</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Гаразд</translation>
    </message>
    <message>
        <source>Updating...</source>
        <translation>Оновлення...</translation>
    </message>
    <message>
        <source>&amp;Language:</source>
        <translation>&amp;Мова:</translation>
    </message>
    <message>
        <source>System default</source>
        <translation>Як у системі</translation>
    </message>
    <message>
        <source>The language changes at the next start.</source>
        <translation>Мова зміниться під час наступного запуску.</translation>
    </message>
    <message>
        <source>Update now</source>
        <translation>Оновити зараз</translation>
    </message>
    <message>
        <source>Roll back</source>
        <translation>Відкотити</translation>
    </message>
    <message>
        <source>Keep the download engine up to date</source>
        <translation>Автоматично оновлювати програму завантаження</translation>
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
        <translation>Власну програму завантаження не встановлено.</translation>
    </message>
    <message>
        <source>Last check: never</source>
        <translation>Остання перевірка: ніколи</translation>
    </message>
    <message>
        <source>Last check: today</source>
        <translation>Остання перевірка: сьогодні</translation>
    </message>
    <message>
        <source>Last check: 1 day ago</source>
        <translation>Остання перевірка: 1 день тому</translation>
    </message>
    <message numerus="yes">
        <source>Last check: %n days ago</source>
        <translation>
            <numerusform>Остання перевірка: %n день тому</numerusform>
            <numerusform>Остання перевірка: %n дні тому</numerusform>
            <numerusform>Остання перевірка: %n днів тому</numerusform>
        </translation>
    </message>
    <message>
        <source>An update of the download engine is running.</source>
        <translation>Уже триває оновлення програми завантаження.</translation>
    </message>
    <message>
        <source>Rolling back...</source>
        <translation>Відкат...</translation>
    </message>
</context>
<context>
    <name>mw::TFormFailedAddFile</name>
    <message>
        <source>Failed to Add Files</source>
        <translation>Не вдалося додати файли</translation>
    </message>
    <message>
        <source>Failed to add the following files. The converter might not support the file type or might not support the codec that was used to compress the file. Click &quot;More Information&quot; to view a list of supported file types and releavant codecs.</source>
        <translation>Не вдалося додати такі файли. Можливо, конвертер не підтримує цей тип файлів або кодек, яким файл стиснуто. Натисніть «Докладніше», щоб побачити список підтримуваних типів файлів і кодеків.</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>More Information...</source>
        <translation>Докладніше...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрити</translation>
    </message>
</context>
<context>
    <name>mw::TFormLog</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Гаразд</translation>
    </message>
    <message>
        <source>&amp;Delete Log</source>
        <translation>&amp;Видалити журнал</translation>
    </message>
    <message>
        <source>&amp;Save Log...</source>
        <translation>&amp;Зберегти журнал...</translation>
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
        <translation>Згорнути</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Вихід</translation>
    </message>
    <message>
        <source>Help Content</source>
        <translation>Зміст довідки</translation>
    </message>
    <message>
        <source>How Tos &amp;&amp; Tutorial Videos...</source>
        <translation>Інструкції та навчальні відео...</translation>
    </message>
    <message>
        <source>Home Page...</source>
        <translation>Домашня сторінка...</translation>
    </message>
    <message>
        <source>More Free Tools...</source>
        <translation>Інші безкоштовні програми...</translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <translation>Перевірити оновлення...</translation>
    </message>
    <message>
        <source>Contact Technical Support...</source>
        <translation>Звернутися до технічної підтримки...</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Про програму</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Так</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Не зараз</translation>
    </message>
</context>
<context>
    <name>mw::TFormShutdown</name>
    <message>
        <source>Shutdown</source>
        <translation>Вимкнення</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Увага!</translation>
    </message>
    <message>
        <source>If you don&apos;t press cancel now, 
%1
will shut down the computer.</source>
        <translation>Якщо ви зараз не натиснете «Скасувати»,
%1
вимкне комп&apos;ютер.</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Скасувати</translation>
    </message>
</context>
<context>
    <name>mw::TFormYouTubeHQ</name>
    <message>
        <source>Prefer YouTube high quality</source>
        <translation>Висока якість YouTube</translation>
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
        <translation>Відео</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Аудіо</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Гаразд</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Скасувати</translation>
    </message>
</context>
<context>
    <name>mw::TLinkPage</name>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Вставити</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>Видал&amp;ити</translation>
    </message>
    <message>
        <source>E&amp;mpty</source>
        <translation>О&amp;чистити</translation>
    </message>
    <message>
        <source>&amp;Output directory:</source>
        <translation>Тека для з&amp;береження:</translation>
    </message>
    <message>
        <source>&amp;Select...</source>
        <translation>О&amp;гляд...</translation>
    </message>
    <message>
        <source>Prefer YouTube high &amp;quality</source>
        <translation>Висока &amp;якість YouTube</translation>
    </message>
    <message>
        <source>Co&amp;nfig...</source>
        <translation>Нала&amp;штувати...</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Автоматично</translation>
    </message>
    <message>
        <source>Built-in</source>
        <translation>Вбудований</translation>
    </message>
    <message>
        <source>Automatic: yt-dlp when it is installed, else the built-in downloader.
yt-dlp also takes links of other sites.</source>
        <translation>Автоматично: yt-dlp, якщо його встановлено, інакше вбудований завантажувач.
yt-dlp приймає й посилання інших сайтів.</translation>
    </message>
    <message>
        <source>Download &amp;with:</source>
        <translation>&amp;Завантажувач:</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Посилання</translation>
    </message>
    <message>
        <source>yt-dlp only: the built-in downloader takes one link at a time</source>
        <translation>Лише yt-dlp: вбудований завантажувач бере посилання по одному</translation>
    </message>
    <message>
        <source>Downlo&amp;ad</source>
        <translation>Завантажувати &amp;посилання по</translation>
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
        <translation>Завантажити відео з &amp;YouTube</translation>
    </message>
    <message>
        <source>&amp;Convert audio/video (previously downloaded) from file</source>
        <translation>&amp;Конвертувати аудіо/відео з файлу</translation>
    </message>
</context>
<context>
    <name>mw::TOutputPageView</name>
    <message>
        <source>&amp;Output directory:</source>
        <translation>Тека для з&amp;береження:</translation>
    </message>
    <message>
        <source>&amp;Select...</source>
        <translation>О&amp;гляд...</translation>
    </message>
    <message>
        <source>Convert to:</source>
        <translation>Конвертувати в:</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Профіль:</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Профілі</translation>
    </message>
    <message>
        <source>Even out loudness (EBU R128)</source>
        <translation>Вирівняти гучність (EBU R128)</translation>
    </message>
    <message>
        <source>Loudness target</source>
        <translation>Цільова гучність</translation>
    </message>
    <message>
        <source>−16 LUFS (web, music)</source>
        <translation>−16 LUFS (веб, музика)</translation>
    </message>
    <message>
        <source>−23 LUFS (broadcast)</source>
        <translation>−23 LUFS (мовлення)</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Відео</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Пристрій</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Аудіо</translation>
    </message>
</context>
<context>
    <name>mw::TPreviewWindow</name>
    <message>
        <source>Close the preview (Esc)</source>
        <translation>Закрити попередній перегляд (Esc)</translation>
    </message>
</context>
<context>
    <name>mw::TSummaryPage</name>
    <message>
        <source>%s has finished the conversion.</source>
        <translation>Програма %s завершила конвертацію.</translation>
    </message>
    <message>
        <source>%s has finished the downloading.</source>
        <translation>Програма %s завершила завантаження.</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Підсумок</translation>
    </message>
    <message>
        <source>Total files:</source>
        <translation>Усього файлів:</translation>
    </message>
    <message>
        <source>Successed:</source>
        <translation>Успішно:</translation>
    </message>
    <message>
        <source>Failed:</source>
        <translation>З помилкою:</translation>
    </message>
    <message>
        <source>To convert other files, click &quot;Finish&quot;. Click &quot;Exit&quot; to quit %s.</source>
        <translation>Щоб конвертувати інші файли, натисніть «Готово». Натисніть «Вихід», щоб закрити %s.</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Відкрити теку</translation>
    </message>
    <message>
        <source>&amp;Convert the downloaded file(s) now! </source>
        <translation>&amp;Конвертувати завантажені файли зараз! </translation>
    </message>
</context>
</TS>

// The page side of the services: languages, the page address, new tabs, the Web Share API, the agent.
// Strings handed to C++ are made with talvaneNewString and freed there.
mergeInto(LibraryManager.library, {
    talvane_web_languages: function() {
        var list = navigator.languages && navigator.languages.length ? navigator.languages
                                                                     : [navigator.language || ''];
        return talvaneNewString(list.join('\n'));
    },

    talvane_web_query: function(name) {
        var value = new URLSearchParams(location.search).get(UTF8ToString(name));
        return value === null ? 0 : talvaneNewString(value);
    },

    talvane_web_open: function(url) {
        var w = window.open(UTF8ToString(url), '_blank');
        if (!w) return 0;
        try { w.opener = null; } catch (e) {}
        return 1;
    },

    talvane_web_can_share: function() { return typeof navigator.share === 'function' ? 1 : 0; },

    talvane_web_share: function(text, url, png, pngSize) {
        if (typeof navigator.share !== 'function') return 0;
        var data = { text: UTF8ToString(text) };
        var link = UTF8ToString(url);
        if (link) data.url = link;
        if (pngSize > 0 && typeof File === 'function') {
            var file = new File([HEAPU8.slice(png, png + pngSize)], 'talvane.png', { type: 'image/png' });
            if (navigator.canShare && navigator.canShare({ files: [file] })) data.files = [file];
        }
        // Refusal or cancelling by the person is their answer, not an error.
        navigator.share(data).catch(function() {});
        return 1;
    },

    talvane_web_user_agent: function() { return talvaneNewString(navigator.userAgent || ''); },
});

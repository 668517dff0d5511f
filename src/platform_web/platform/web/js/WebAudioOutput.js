// The page side of WebAudioOutput: the AudioContext, the decoded sounds and the playing voices
// (Module.talvaneAudio). Voice numbers come from the C++ side.
mergeInto(LibraryManager.library, {
    talvane_audio_open: function() {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return 0;
        var a = { ctx: new Context(), sounds: [], voices: new Map(), finished: [], visible: true };
        Module.talvaneAudio = a;
        // The first gesture on the page unlocks sound, as browsers require.
        var unlock = function() {
            if (a.visible && a.ctx.state !== 'running') a.ctx.resume();
        };
        ['pointerdown', 'pointerup', 'touchend', 'keydown'].forEach(function(type) {
            window.addEventListener(type, unlock, { capture: true, passive: true });
        });
        return 1;
    },

    talvane_audio_close: function() {
        var a = Module.talvaneAudio;
        if (a) a.ctx.close();
        Module.talvaneAudio = null;
    },

    // Starts decoding the file; the sound is usable once decoded. Answers the sound's number, -1 when the
    // file is missing.
    talvane_audio_load: function(path) {
        var a = Module.talvaneAudio;
        var bytes;
        try {
            bytes = FS.readFile(UTF8ToString(path));
        } catch (e) {
            return -1;
        }
        var id = a.sounds.length;
        var sound = { buffer: null, failed: false };
        a.sounds.push(sound);
        var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
        a.ctx.decodeAudioData(copy, function(buffer) { sound.buffer = buffer; },
                              function() { sound.failed = true; });
        return id;
    },

    // 1 when the voice started; 0 when the sound is not decoded (yet), sound is locked or hidden, or the
    // position is at or past the end.
    talvane_audio_start: function(sound, voice, volume, position) {
        var a = Module.talvaneAudio;
        var s = a.sounds[sound];
        if (!s || !s.buffer || a.ctx.state !== 'running') return 0;
        if (position >= s.buffer.duration) return 0;
        var source = a.ctx.createBufferSource();
        source.buffer = s.buffer;
        var gain = a.ctx.createGain();
        gain.gain.value = volume;
        source.connect(gain);
        gain.connect(a.ctx.destination);
        var v = { source: source, started: a.ctx.currentTime, from: Math.max(0, position),
                  length: s.buffer.duration };
        source.onended = function() {
            if (a.voices.get(voice) === v) {
                a.voices.delete(voice);
                a.finished.push(voice);
            }
        };
        a.voices.set(voice, v);
        source.start(0, v.from);
        return 1;
    },

    talvane_audio_stop: function(voice) {
        var a = Module.talvaneAudio;
        var v = a.voices.get(voice);
        if (!v) return;
        a.voices.delete(voice);
        v.source.onended = null;
        try { v.source.stop(); } catch (e) {}
    },

    // Seconds into the sound where the voice plays; -1 when it no longer sounds.
    talvane_audio_position: function(voice) {
        var a = Module.talvaneAudio;
        var v = a.voices.get(voice);
        if (!v) return -1;
        var at = v.from + (a.ctx.currentTime - v.started);
        return at >= v.length ? -1 : at;
    },

    // The next voice that ended by itself, or 0 when none is waiting.
    talvane_audio_next_finished: function() {
        var a = Module.talvaneAudio;
        return a.finished.length ? a.finished.shift() : 0;
    },

    talvane_audio_visible: function(visible) {
        var a = Module.talvaneAudio;
        a.visible = !!visible;
        if (visible) {
            var unlocked = navigator.userActivation ? navigator.userActivation.hasBeenActive : true;
            if (a.ctx.state === 'suspended' && unlocked) a.ctx.resume();
        } else if (a.ctx.state === 'running') {
            a.ctx.suspend();
        }
    },
});

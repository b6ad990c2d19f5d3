package com.tavorin.brivolibrary.engine;

import android.app.Activity;
import android.opengl.GLSurfaceView;
import android.view.KeyEvent;
import android.view.MotionEvent;
import java.util.Locale;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * The engine's GL view, as the host application ships it: its surface, frames, touches, back key, pause and resume
 * go to {@link EngineNatives}. Frames and the lifecycle run on the GL thread; touches and keys are handed over from
 * the UI thread as they come, and the engine takes them at its next frame. It needs Android's classes, so this
 * source is shipped, not built, here.
 */
public class EngineView extends GLSurfaceView {
    public EngineView(final Activity activity) {
        super(activity);
        // Red, green, blue and alpha 8 bits, depth 24, stencil 8, as the game asks for its context.
        setEGLContextClientVersion(2);
        setEGLConfigChooser(8, 8, 8, 8, 24, 8);
        setFocusableInTouchMode(true);
        Locale locale = Locale.getDefault();
        EngineNatives.init(activity.getAssets(), activity.getFilesDir().getAbsolutePath() + "/",
                           locale.getLanguage(), locale.getCountry());
        setRenderer(new Renderer() {
            @Override
            public void onSurfaceCreated(GL10 unused, EGLConfig config) {
                EngineNatives.nativeSurfaceCreated(getWidth(), getHeight());
            }

            @Override
            public void onSurfaceChanged(GL10 unused, int width, int height) {
                EngineNatives.nativeSurfaceChanged(width, height);
            }

            @Override
            public void onDrawFrame(GL10 unused) {
                if (!EngineNatives.nativeDrawFrame()) {
                    activity.runOnUiThread(activity::finish);
                }
            }
        });
    }

    @Override
    public boolean onTouchEvent(MotionEvent event) {
        int index = event.getActionIndex();
        switch (event.getActionMasked()) {
            case MotionEvent.ACTION_DOWN:
            case MotionEvent.ACTION_POINTER_DOWN:
                EngineNatives.nativeTouchBegan(event.getPointerId(index), event.getX(index), event.getY(index));
                break;
            case MotionEvent.ACTION_MOVE:
                for (int i = 0; i < event.getPointerCount(); ++i) {
                    EngineNatives.nativeTouchMoved(event.getPointerId(i), event.getX(i), event.getY(i));
                }
                break;
            case MotionEvent.ACTION_UP:
            case MotionEvent.ACTION_POINTER_UP:
                EngineNatives.nativeTouchEnded(event.getPointerId(index), event.getX(index), event.getY(index));
                break;
            case MotionEvent.ACTION_CANCEL:
                for (int i = 0; i < event.getPointerCount(); ++i) {
                    EngineNatives.nativeTouchCancelled(event.getPointerId(i), event.getX(i), event.getY(i));
                }
                break;
            default:
                return super.onTouchEvent(event);
        }
        return true;
    }

    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        if (keyCode == KeyEvent.KEYCODE_BACK) {
            EngineNatives.nativeBackKey();
            return true;
        }
        return super.onKeyDown(keyCode, event);
    }

    /** Call from the activity's onPause: the game goes to the background before the GL thread stops. */
    @Override
    public void onPause() {
        queueEvent(EngineNatives::nativePause);
        super.onPause();
    }

    /** Call from the activity's onResume. */
    @Override
    public void onResume() {
        super.onResume();
        queueEvent(EngineNatives::nativeResume);
    }
}
